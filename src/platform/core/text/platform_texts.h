// The window-system layer's own texts, as Shift-JIS bytes; each with its readable form beside it.
#pragma once

namespace platform_texts {

// The standard items of a system menu.
inline constexpr char kMenuRestore[] = "\x8c\xb3\x82\xcc\x83T\x83""C\x83Y\x82\xc9\x96\xdf\x82\xb7(&R)";  // 元のサイズに戻す(&R)
inline constexpr char kMenuMove[] = "\x88\xda\x93\xae(&M)";  // 移動(&M)
inline constexpr char kMenuSize[] = "\x83T\x83""C\x83Y\x95\xcf\x8dX(&S)";  // サイズ変更(&S)
inline constexpr char kMenuMinimize[] = "\x83""A\x83""C\x83R\x83\x93\x89\xbb(&N)";  // アイコン化(&N)
inline constexpr char kMenuMaximize[] = "\x8d\xc5\x91\xe5\x89\xbb(&X)";  // 最大化(&X)
inline constexpr char kMenuClose[] = "\x95\xc2\x82\xb6\x82\xe9(&C)";  // 閉じる(&C)
// The font chooser.
inline constexpr char kFontChooserTitle[] = "\x83t\x83H\x83\x93\x83g";  // フォント
inline constexpr char kFontChooserFace[] = "\x83t\x83H\x83\x93\x83g\x96\xbc(&F):";  // フォント名(&F):
inline constexpr char kFontChooserSize[] = "\x83T\x83""C\x83Y(&S):";  // サイズ(&S):
inline constexpr char kFontChooserSample[] = "\x83T\x83\x93\x83v\x83\x8b";  // サンプル

}  // namespace platform_texts
