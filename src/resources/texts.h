// The program's own texts, as Shift-JIS bytes; each with its readable form beside it.
// Add an entry with scripts/sjis-literal.sh "テキスト", which prints the escaped literal.
#pragma once

namespace texts {

// ---- platform layer ----
namespace platform {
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
}  // namespace platform

// ---- settings and profile ----
inline constexpr char kVersionStamp[] = "Version 0.91";
inline constexpr char kDefaultNotConnectedCaption[] = "ZUPO - not connected";
// ZUPO - %u@%h [%m通]
inline constexpr char kDefaultArriveCaption[] = "ZUPO - %u@%h [%m\x92\xca]";
inline constexpr char kDefaultEmptyCaption[] = "ZUPO - %u@%h [no mail]";
inline constexpr char kProfileNotFoundCaption[] = "ZUPO";
// パラメータで指定されたファイルが見つかりません
inline constexpr char kProfileNotFound[] = "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xc5\x8ew\x92\xe8\x82\xb3\x82\xea\x82\xbd\x83t\x83@\x83""C\x83\x8b\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";

// 設定ファイルを読めません  -- followed by the profile's path
inline constexpr char kProfileUnreadable[] = "\x90\xdd\x92\xe8\x83t\x83@\x83""C\x83\x8b\x82\xf0\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1";

// ---- mail check ----
inline constexpr char kCheckCaption[] = "ZUPO";
// ユーザ名、パスワードまたはホスト名に改行が含まれています
inline constexpr char kLineBreakInLogin[] = "\x83\x86\x81[\x83U\x96\xbc\x81""A\x83p\x83X\x83\x8f\x81[\x83h\x82\xdc\x82\xbd\x82\xcd\x83z\x83X\x83g\x96\xbc\x82\xc9\x89\xfc\x8ds\x82\xaa\x8a\xdc\x82\xdc\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
// トレースログ zupo.log を作成できません
inline constexpr char kLogNotCreated[] = "\x83g\x83\x8c\x81[\x83X\x83\x8d\x83O zupo.log \x82\xf0\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// トレースログ zupo.log に書き込めません
inline constexpr char kLogNotWritten[] = "\x83g\x83\x8c\x81[\x83X\x83\x8d\x83O zupo.log \x82\xc9\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";
// ホストが見つかりません
inline constexpr char kHostNotFound[] = "\x83z\x83X\x83g\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// ソケットが作成できません
inline constexpr char kProbeSocketFailed[] = "\x83\x5c\x83P\x83""b\x83g\x82\xaa\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// ソケットが作成できませんでした
inline constexpr char kWorkingSocketFailed[] = "\x83\x5c\x83P\x83""b\x83g\x82\xaa\x8d\xec\x90\xac\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd";
// 接続に失敗しました
inline constexpr char kConnectFailed[] = "\x90\xda\x91\xb1\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
// POPサーバからの応答が異常です
inline constexpr char kBadServerReply[] = "POP\x83T\x81[\x83o\x82\xa9\x82\xe7\x82\xcc\x89\x9e\x93\x9a\x82\xaa\x88\xd9\x8f\xed\x82\xc5\x82\xb7";
// PASS <ヒ・ミ・ツ> (^^;)  -- the trace-log line that stands for every PASS command
inline constexpr char kMaskedPassLine[] = "PASS <\x83q\x81""E\x83~\x81""E\x83""c> (^^;)\r\n";
// Secure connections.
// サーバがSTLSを受け付けません
inline constexpr char kStlsRefused[] = "\x83T\x81[\x83o\x82\xaaSTLS\x82\xf0\x8e\xf3\x82\xaf\x95t\x82\xaf\x82\xdc\x82\xb9\x82\xf1";
// SSL/TLSで接続できません
inline constexpr char kTlsHandshakeFailed[] = "SSL/TLS\x82\xc5\x90\xda\x91\xb1\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// サーバの証明書を確認できません
inline constexpr char kCertificateNotVerified[] = "\x83T\x81[\x83o\x82\xcc\x8f\xd8\x96\xbe\x8f\x91\x82\xf0\x8am\x94""F\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
inline constexpr char kReasonLabel[] = "\x97\x9d\x97R: ";  // 理由:
// この証明書を信頼しますか?
inline constexpr char kTrustCertificateQuestion[] = "\x82\xb1\x82\xcc\x8f\xd8\x96\xbe\x8f\x91\x82\xf0\x90M\x97\x8a\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";

// ---- zupo --check ----
// What to do about a failure: the second line under its message (formats
// whose %s take UTF-8 text, in order); and a list that could not be written.
namespace check {
// 探したファイル: %s
inline constexpr char kHintNamedProfile[] = "\x92T\x82\xb5\x82\xbd\x83t\x83@\x83""C\x83\x8b: %s";
// 設定ファイルがありません (カレントディレクトリにも %s にも)。zupo を起動して一般的な設定で作ってください
inline constexpr char kHintNoProfile[] = "\x90\xdd\x92\xe8\x83t\x83@\x83""C\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1 (\x83J\x83\x8c\x83\x93\x83g\x83""f\x83""B\x83\x8c\x83N\x83g\x83\x8a\x82\xc9\x82\xe0 %s \x82\xc9\x82\xe0)\x81""Bzupo \x82\xf0\x8bN\x93\xae\x82\xb5\x82\xc4\x88\xea\x94\xca\x93I\x82\xc8\x90\xdd\x92\xe8\x82\xc5\x8d\xec\x82\xc1\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// %s の [Network] HOST が空です。zupo の一般的な設定で POP サーバを入れてください
inline constexpr char kHintEmptyHost[] = "%s \x82\xcc [Network] HOST \x82\xaa\x8b\xf3\x82\xc5\x82\xb7\x81""Bzupo \x82\xcc\x88\xea\x94\xca\x93I\x82\xc8\x90\xdd\x92\xe8\x82\xc5 POP \x83T\x81[\x83o\x82\xf0\x93\xfc\x82\xea\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// POP サーバ %s の名前を引けません。%s の [Network] HOST を確かめてください
inline constexpr char kHintUnknownHost[] = "POP \x83T\x81[\x83o %s \x82\xcc\x96\xbc\x91O\x82\xf0\x88\xf8\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x81""B%s \x82\xcc [Network] HOST \x82\xf0\x8am\x82\xa9\x82\xdf\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// 接続先: %s ポート %s (%s の [Network] HOST と Port)
inline constexpr char kHintConnect[] = "\x90\xda\x91\xb1\x90\xe6: %s \x83|\x81[\x83g %s (%s \x82\xcc [Network] HOST \x82\xc6 Port)";
// パスワードが保存されていません。ZUPO_PASSWORD=パスワード zupo --check で渡すか、zupo で「パスワードを保存する」を選んでください
inline constexpr char kHintPassword[] = "\x83p\x83X\x83\x8f\x81[\x83h\x82\xaa\x95\xdb\x91\xb6\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81""BZUPO_PASSWORD=\x83p\x83X\x83\x8f\x81[\x83h zupo --check \x82\xc5\x93n\x82\xb7\x82\xa9\x81""Azupo \x82\xc5\x81u\x83p\x83X\x83\x8f\x81[\x83h\x82\xf0\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x81v\x82\xf0\x91I\x82\xf1\x82\xc5\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// 証明書の SHA-256 指紋: %s。信頼するなら %s の [Network] に CertFingerprint=%s と書くか、zupo で一度受け入れてください
inline constexpr char kHintFingerprint[] = "\x8f\xd8\x96\xbe\x8f\x91\x82\xcc SHA-256 \x8ew\x96\xe4: %s\x81""B\x90M\x97\x8a\x82\xb7\x82\xe9\x82\xc8\x82\xe7 %s \x82\xcc [Network] \x82\xc9 CertFingerprint=%s \x82\xc6\x8f\x91\x82\xad\x82\xa9\x81""Azupo \x82\xc5\x88\xea\x93x\x8e\xf3\x82\xaf\x93\xfc\x82\xea\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
// 出力を書き込めません
inline constexpr char kOutputFailed[] = "\x8fo\x97\xcd\x82\xf0\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";
}  // namespace check

// ---- notifier window ----
namespace notifier {
inline constexpr char kTitle[] = "ZUPO";  // the window's first caption, and message-box captions
// The program's own system-menu items.
inline constexpr char kMenuReconnect[] = "\x8d\xc4\x90\xda\x91\xb1(&L)";  // 再接続(&L)
inline constexpr char kMenuSettings[] = "\x90\xdd\x92\xe8(&S)";  // 設定(&S)
inline constexpr char kMenuGeneral[] = "\x88\xea\x94\xca\x93I\x82\xc8\x90\xdd\x92\xe8(&C)";  // 一般的な設定(&C)
inline constexpr char kMenuArrive[] = "\x93\x9e\x92\x85\x8e\x9e\x82\xcc\x90\xdd\x92\xe8(&A)";  // 到着時の設定(&A)
inline constexpr char kMenuEmpty[] = "\x8b\xf3\x82\xcc\x8e\x9e\x82\xcc\x90\xdd\x92\xe8(&E)";  // 空の時の設定(&E)
inline constexpr char kMenuPopup[] = "\x83|\x83""b\x83v\x83""A\x83""b\x83v\x82\xcc\x90\xdd\x92\xe8(&P)";  // ポップアップの設定(&P)
inline constexpr char kMenuSaveSettings[] = "\x90\xdd\x92\xe8\x82\xf0\x95\xdb\x91\xb6(&S)";  // 設定を保存(&S)
inline constexpr char kMenuSavePosition[] = "\x8d\xc0\x95W\x82\xf0\x95\xdb\x91\xb6(&G)";  // 座標を保存(&G)
inline constexpr char kMenuAbout[] = "ZUPO\x82\xc9\x82\xc2\x82\xa2\x82\xc4(&A)";  // ZUPOについて(&A)
inline constexpr char kMenuHelp[] = "ZUPO\x82\xcc\x83w\x83\x8b\x83v(&H)";  // ZUPOのヘルプ(&H)
// Confirmations of the save commands (wsprintf formats, %s the profile path).
inline constexpr char kSettingsSaved[] = "\x90\xdd\x92\xe8\x82\xf0%s\x82\xc9\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // 設定を%sに保存しました
inline constexpr char kPositionSaved[] = "\x8d\xc0\x95W\x82\xf0%s\x82\xc9\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb5\x82\xbd";  // 座標を%sに保存しました
inline constexpr char kSettingsNotSaved[] = "\x90\xdd\x92\xe8\x82\xf0%s\x82\xc9\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd";  // 設定を%sに保存できませんでした
inline constexpr char kPositionNotSaved[] = "\x8d\xc0\x95W\x82\xf0%s\x82\xc9\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd";  // 座標を%sに保存できませんでした
// Asked on closing while the settings differ from the profile.
inline constexpr char kAskSaveChanges[] = "\x90\xdd\x92\xe8\x82\xaa\x95\xcf\x8dX\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81""B\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";  // 設定が変更されています。保存しますか?
// Asked when the first settings dialog is cancelled again:
// POP3サーバとログイン名がないとメールを確認できません。\nZUPOを終了しますか?
inline constexpr char kQuitWithoutSettings[] =
    "POP3\x83T\x81[\x83o\x82\xc6\x83\x8d\x83O\x83""C\x83\x93\x96\xbc\x82\xaa\x82\xc8\x82\xa2\x82\xc6\x83\x81\x81[\x83\x8b\x82\xf0\x8am\x94""F\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81""B\n"
    "ZUPO\x82\xf0\x8fI\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x82\xa9?";
// The help command's message.
inline constexpr char kHelpCaption[] = "ZUPO\x82\xcc\x83w\x83\x8b\x83v";  // ZUPOのヘルプ
// ヘルプはHTMLファイルになりました。\n"ZUPO.HTM"をWWWブラウザなどで参照してください(_o_)。
inline constexpr char kHelpText[] =
    "\x83w\x83\x8b\x83v\x82\xcdHTML\x83t\x83@\x83""C\x83\x8b\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb5\x82\xbd\x81""B\n"
    "\"ZUPO.HTM\"\x82\xf0WWW\x83u\x83\x89\x83""E\x83U\x82\xc8\x82\xc7\x82\xc5\x8eQ\x8f\xc6\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2(_o_)\x81""B";
// The command line (printed in UTF-8 terminals, so ASCII only).
inline constexpr char kUsage[] =
    "Usage: zupo [PROFILE]\n"
    "       zupo --check [PROFILE]\n"
    "       zupo --help | --version\n"
    "       zupo [--check] -- PROFILE   (a PROFILE that begins with -)\n"
    "Shows the POP3 mailbox as a desktop icon. PROFILE names the settings file\n"
    "(default ZUPO.INI in the current directory or in ~/.config/zupo).\n"
    "  --check    check once, print one line per message, exit 1 on failure\n"
    "  --help     print this text\n"
    "  --version  print the version\n";
inline constexpr char kNoDisplay[] = "zupo: no X11 display to show the icon on (is DISPLAY set?)\n";
inline constexpr char kUnknownOption[] = "zupo: unknown option %s\n";
inline constexpr char kNotifierNotFound[] = "zupo: cannot find zupo-notifier; looked for:\n";
inline constexpr char kNotifierNotStarted[] = "zupo: cannot start %s: %s\n";
}  // namespace notifier

// ---- list window ----
inline constexpr char kListWindowTitle[] = "MailList";
inline constexpr char kListCloseButton[] = "\x95\xc2\x82\xb6\x82\xe9";  // 閉じる
inline constexpr char kListNoName[] = "<SOME ONE>";  // a missing sender name or address
inline constexpr char kListNoSubject[] = "<NO SUBJECT>";

// ---- dialogs ----
namespace dialogs {
// Dialog captions.
inline constexpr char kGeneralCaption[] = "\x88\xea\x94\xca\x93I\x82\xc8\x90\xdd\x92\xe8";  // 一般的な設定
inline constexpr char kArriveCaption[] = "\x93\x9e\x92\x85\x8e\x9e\x82\xcc\x90\xdd\x92\xe8";  // 到着時の設定
inline constexpr char kEmptyCaption[] = "\x8b\xf3\x82\xcc\x8e\x9e\x82\xcc\x90\xdd\x92\xe8";  // 空の時の設定
inline constexpr char kPopupCaption[] = "\x83|\x83""b\x83v\x83""A\x83""b\x83v\x82\xcc\x90\xdd\x92\xe8";  // ポップアップの設定
inline constexpr char kPasswordCaption[] = "\x90\xda\x91\xb1";  // 接続
inline constexpr char kAboutCaption[] = "About ZUPO";
// General settings labels.
inline constexpr char kLabelPop3Server[] = "POP3\x83T\x81[\x83o";  // POP3サーバ
inline constexpr char kLabelPop3Port[] = "POP3\x83|\x81[\x83g\x94\xd4\x8d\x86";  // POP3ポート番号
inline constexpr char kLabelLoginName[] = "\x83\x8d\x83O\x83""C\x83\x93\x96\xbc";  // ログイン名
inline constexpr char kLabelPollingTime[] = "\x83`\x83""F\x83""b\x83N\x8a\xd4\x8au(\x95\xaa)";  // チェック間隔(分)
inline constexpr char kLabelSpoolCode[] = "\x83X\x83v\x81[\x83\x8b\x82\xcc\x8a\xbf\x8e\x9a\x83R\x81[\x83h";  // スプールの漢字コード
inline constexpr char kLabelOfflineCaption[] = "\x96\xa2\x90\xda\x91\xb1\x8e\x9e\x82\xcc\x83^\x83""C\x83g\x83\x8b";  // 未接続時のタイトル
inline constexpr char kLabelSecurity[] = "\x90\xda\x91\xb1\x82\xcc\x95\xdb\x8c\xec";  // 接続の保護
inline constexpr char kLabelSecurityNone[] = "\x82\xc8\x82\xb5";  // なし
inline constexpr char kLabelAlwaysOnTop[] = "\x83""A\x83""C\x83R\x83\x93\x82\xf0\x8f\xed\x82\xc9\x8d\xc5\x91O\x96\xca\x82\xc9\x95\x5c\x8e\xa6";  // アイコンを常に最前面に表示
inline constexpr char kLabelFastCheck[] = "\x8d\x82\x91\xac\x83`\x83""F\x83""b\x83N (UIDL/PIPELINING)";  // 高速チェック (UIDL/PIPELINING)
// Arrival and empty-mailbox labels.
inline constexpr char kLabelTitle[] = "\x83^\x83""C\x83g\x83\x8b";  // タイトル
inline constexpr char kLabelIconFile[] = "\x83""A\x83""C\x83R\x83\x93\x83t\x83@\x83""C\x83\x8b";  // アイコンファイル
inline constexpr char kLabelBrowse[] = "\x8eQ\x8f\xc6>>";  // 参照>>
inline constexpr char kLabelAnimate[] = "\x83""A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x82\xb7\x82\xe9";  // アニメーションする
inline constexpr char kLabelSpeed[] = "\x83X\x83s\x81[\x83h(\x83~\x83\x8a\x95""b)";  // スピード(ミリ秒)
inline constexpr char kLabelMoveTop[] = "\x83""A\x83""C\x83R\x83\x93\x82\xf0\x8d\xc5\x91O\x96\xca\x82\xc9\x95\x5c\x8e\xa6";  // アイコンを最前面に表示
inline constexpr char kLabelPopup[] = "\x83|\x83""b\x83v\x83""A\x83""b\x83v\x82\xb7\x82\xe9";  // ポップアップする
inline constexpr char kLabelSound[] = "\x89\xb9\x82\xc5\x92m\x82\xe7\x82\xb9\x82\xe9";  // 音で知らせる
inline constexpr char kLabelSoundFile[] = "\x83T\x83""E\x83\x93\x83h\x83t\x83@\x83""C\x83\x8b";  // サウンドファイル
inline constexpr char kLabelTest[] = "\x83""e\x83X\x83g";  // テスト
inline constexpr char kIconFilter[] = "\xb1\xb2\xba\xdd \xcc\xa7\xb2\xd9 (*.ICO)";  // ｱｲｺﾝ ﾌｧｲﾙ (*.ICO)
inline constexpr char kSoundFilter[] = "\xbb\xb3\xdd\xc4\xde \xcc\xa7\xb2\xd9 (*.WAV)";  // ｻｳﾝﾄﾞ ﾌｧｲﾙ (*.WAV)
// Pop-up labels.
inline constexpr char kLabelPosition[] = "\x8d\xc0\x95W";  // 座標
inline constexpr char kLabelLastPosition[] = "\x91O\x89\xf1\x82\xcc\x8d\xc0\x95W\x82\xc9\x95\x5c\x8e\xa6";  // 前回の座標に表示
inline constexpr char kLabelFixedPosition[] = "\x8f\xed\x82\xc9\x8c\xc5\x92\xe8\x88\xca\x92u\x82\xc9\x95\x5c\x8e\xa6";  // 常に固定位置に表示
inline constexpr char kLabelBasePosition[] = "\x8a\xee\x8f\x80\x88\xca\x92u";  // 基準位置
inline constexpr char kLabelTopLeft[] = "\x8d\xb6\x8f\xe3";  // 左上
inline constexpr char kLabelTopRight[] = "\x89""E\x8f\xe3";  // 右上
inline constexpr char kLabelBottomLeft[] = "\x8d\xb6\x89\xba";  // 左下
inline constexpr char kLabelBottomRight[] = "\x89""E\x89\xba";  // 右下
inline constexpr char kLabelOffset[] = "\x8a\xee\x8f\x80\x88\xca\x92u\x82\xa9\x82\xe7\x82\xcc\x83I\x83t\x83Z\x83""b\x83g";  // 基準位置からのオフセット
inline constexpr char kLabelSize[] = "\x83T\x83""C\x83Y";  // サイズ
inline constexpr char kLabelLastSize[] = "\x91O\x89\xf1\x82\xcc\x83T\x83""C\x83Y\x82\xc5\x95\x5c\x8e\xa6";  // 前回のサイズで表示
inline constexpr char kLabelFitList[] = "\x83\x8a\x83X\x83g\x82\xcc\x91\xe5\x82\xab\x82\xb3\x82\xc9\x8d\x87\x82\xed\x82\xb9\x82\xe9";  // リストの大きさに合わせる
inline constexpr char kLabelFixedSize[] = "\x8f\xed\x82\xc9\x8c\xc5\x92\xe8\x83T\x83""C\x83Y\x82\xc5\x95\x5c\x8e\xa6";  // 常に固定サイズで表示
inline constexpr char kLabelOpenTime[] = "\x95\xc2\x82\xb6\x82\xe9\x82\xdc\x82\xc5\x82\xcc\x8e\x9e\x8a\xd4(\x95""b)";  // 閉じるまでの時間(秒)
inline constexpr char kLabelNeverClose[] = "(0=\x95\xc2\x82\xb6\x82\xc8\x82\xa2)";  // (0=閉じない)
inline constexpr char kLabelCloseNoMsg[] = "\x83\x81\x81[\x83\x8b\x82\xaa\x82\xc8\x82\xa2\x8f\xea\x8d\x87\x82\xcd\x95\xc2\x82\xb6\x82\xe9";  // メールがない場合は閉じる
inline constexpr char kLabelCloseButton[] = "\x81g\x95\xc2\x82\xb6\x82\xe9\x81h\x83{\x83^\x83\x93\x82\xf0\x95\x5c\x8e\xa6";  // “閉じる”ボタンを表示
inline constexpr char kLabelVScroll[] = "\x8f""c\x83X\x83N\x83\x8d\x81[\x83\x8b\x83o\x81[\x82\xf0\x95\x5c\x8e\xa6";  // 縦スクロールバーを表示
inline constexpr char kLabelHScroll[] = "\x89\xa1\x83X\x83N\x83\x8d\x81[\x83\x8b\x83o\x81[\x82\xf0\x95\x5c\x8e\xa6";  // 横スクロールバーを表示
inline constexpr char kLabelDontMoveOff[] = "\x83""f\x83X\x83N\x83g\x83""b\x83v\x82\xa9\x82\xe7\x82\xcd\x82\xdd\x8fo\x82\xc8\x82\xa2\x82\xe6\x82\xa4\x82\xc9\x82\xb7\x82\xe9";  // デスクトップからはみ出ないようにする
inline constexpr char kLabelFormat[] = "\x83\x8a\x83X\x83g\x95\x5c\x8e\xa6\x83t\x83H\x81[\x83}\x83""b\x83g";  // リスト表示フォーマット
inline constexpr char kLabelFont[] = "\x83t\x83H\x83\x93\x83g...";  // フォント...
inline constexpr char kLabelWindowColor[] = "\x83""E\x83""C\x83\x93\x83h\x83""E\x82\xcc\x90""F...";  // ウインドウの色...
inline constexpr char kLabelListBackground[] = "\x83\x8a\x83X\x83g\x82\xcc\x94w\x8ci\x90""F...";  // リストの背景色...
inline constexpr char kLabelListForeground[] = "\x83\x8a\x83X\x83g\x82\xcc\x95\xb6\x8e\x9a\x90""F...";  // リストの文字色...
// Password and About.
inline constexpr char kLabelPasswordPrompt[] = "\x83p\x83X\x83\x8f\x81[\x83h\x82\xf0\n\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2";  // パスワードを / 入力して下さい
inline constexpr char kLabelSavePassword[] = "\x83p\x83X\x83\x8f\x81[\x83h\x82\xf0\x95\xdb\x91\xb6\x82\xb7\x82\xe9";  // パスワードを保存する
inline constexpr char kAboutName[] = "ZUPO - Tirravel";
inline constexpr char kAboutTemplateVersion[] = "Version 0.00";
inline constexpr char kAboutLine[] = "POP3 \x83\x81\x81[\x83\x8b\x93\x9e\x92\x85\x92\xca\x92m";  // POP3 メール到着通知
// Warnings.
inline constexpr char kWarningCaption[] = "ZUPO";
inline constexpr char kWarnPollingTime[] = "\x83`\x83""F\x83""b\x83N\x8a\xd4\x8au\x82\xcd""3\x95\xaa\x82\xa9\x82\xe7""60\x95\xaa\x82\xcc\x8a\xd4\x82\xc5\x8ew\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";  // チェック間隔は3分から60分の間で指定してください
inline constexpr char kWarnSpeed[] = "\x83""A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x82\xcc\x83X\x83s\x81[\x83h\x82\xcd""1\x83~\x83\x8a\x95""b\x82\xa9\x82\xe7""6000\x83~\x83\x8a\x95""b\x82\xcc\x8a\xd4\x82\xc5\x8ew\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";  // アニメーションのスピードは1ミリ秒から6000ミリ秒の間で指定してください
inline constexpr char kWarnIconName[] = "\x83""A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x82\xf0\x8ds\x82\xa4\x8f\xea\x8d\x87\x81""A\x83t\x83@\x83""C\x83\x8b\x96\xbc\x82\xcd\x22*00.ICO\x22\x82\xcc\x8c`\x8e\xae\x82\xc5\x8ew\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";  // アニメーションを行う場合、ファイル名は"*00.ICO"の形式で指定してください
inline constexpr char kWarnOpenTime[] = "\x95\xc2\x82\xb6\x82\xe9\x82\xdc\x82\xc5\x82\xcc\x8e\x9e\x8a\xd4\x82\xcd""3600\x95""b\x82\xdc\x82\xc5\x82\xcc\x8a\xd4\x82\xc5\x8ew\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";  // 閉じるまでの時間は3600秒までの間で指定してください
}  // namespace dialogs

}  // namespace texts
