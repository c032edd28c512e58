// The program's own texts, as Shift-JIS bytes; each with its readable form beside it.
// Add an entry with scripts/sjis-literal.sh "テキスト", which prints the escaped literal.
#pragma once

namespace texts {

// ---- settings and profile ----

// ---- mail check ----
inline constexpr char kCheckCaption[] = "ZUPO";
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

// ---- notifier window ----

// ---- list window ----

// ---- dialogs ----

}  // namespace texts
