#!/usr/bin/env bash
# Writes the mails of every_mailer_mail_test with the real mailers: mutt with
# send_charset iso-2022-jp-2 and iso-2022-jp-3, neomutt with iso-2022-jp,
# s-nail, Python's email package (SMTPUTF8 and its unknown-8bit words) and
# nodemailer's MailComposer (npm). Nothing is sent: each mailer's "sendmail"
# writes the message to a file.
#   tests/integration/every_mailer/make_mails.sh   (needs mutt, neomutt, s-nail, python3, npm)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
printf '#!/bin/sh\ncat > "$CAPTURE"\n' > "$work/capture"
chmod +x "$work/capture"
echo "body" > "$work/body"

mutt_mail() {  # mutt or neomutt, file, send_charset, real name, address, subject
  local mailer=$1
  shift
  cat > "$work/muttrc" <<RC
set sendmail="$work/capture"
set use_from=yes
set realname="$3"
set from="$4"
set send_charset="$2"
set charset="utf-8"
set record=""
set copy=no
RC
  CAPTURE="$here/$1" "$mailer" -n -F "$work/muttrc" -s "$5" taro@example.jp < "$work/body"
}
mutt_mail mutt 01-mutt-jp2.eml iso-2022-jp-2 "山田 太郎" yamada@example.jp "Café 日本 Straße €"
mutt_mail mutt 02-mutt-jp2.eml iso-2022-jp-2 "김민수 Kim" minsu@example.kr "한국어 テスト 中文"
mutt_mail mutt 03-mutt-jp3.eml iso-2022-jp-3 "森 鷗外" ogai@example.jp "ｶﾀｶﾅ ﾃｽﾄ ①𠮟る"
mutt_mail neomutt 09-neomutt-jp.eml iso-2022-jp "鈴木 花子" hanako@example.jp "来週の会議について"

CAPTURE="$here/04-s-nail.eml" s-nail -n -Smta="$work/capture" -Sttycharset=utf-8 -Ssendcharsets=utf-8 \
  -r "Jürgen Groß <juergen@example.de>" -s "Grüße – Preis 10 € ™" taro@example.jp < "$work/body"

python3 - "$here" <<'PY'
import sys, email.message, email.policy, email.parser
here = sys.argv[1]
def write(name, policy, sender, subject, message_id):
    m = email.message.EmailMessage(policy=policy)
    m["From"], m["To"], m["Subject"], m["Message-ID"] = sender, "taro@example.jp", subject, message_id
    m.set_content("body")
    open(f"{here}/{name}", "wb").write(m.as_bytes())

write("05-python-smtputf8.eml", email.policy.SMTPUTF8, "山田 太郎 <やまだ@例え.jp>", "会議のお知らせ",
      "<python-smtputf8@example.jp>")
write("06-python-list.eml", email.policy.default, 'a@example.com, "André Müller" <andre@example.de>',
      "Æble – 5 € ™ © ® …", "<python-list@example.de>")

# Header bytes that are no UTF-8 come out as unknown-8bit words.
raw = b"From: Bjorn <bjorn@example.is>\nSubject: b\xe1z \xde\xf0r\nMessage-ID: <python-8bit@example.is>\n\nbody\n"
m = email.parser.BytesParser(policy=email.policy.default).parsebytes(raw)
open(f"{here}/07-python-unknown-8bit.eml", "wb").write(m.as_bytes(policy=email.policy.default.clone(cte_type="7bit")))
PY

npm_dir="$work/npm"
mkdir -p "$npm_dir"
(cd "$npm_dir" && npm init -y >/dev/null && npm install --silent --no-audit --no-fund nodemailer@6 >/dev/null)
NODE_PATH="$npm_dir/node_modules" node - "$here" <<'JS'
const MailComposer = require("nodemailer/lib/mail-composer");
const fs = require("fs");
new MailComposer({
  from: { name: "Zoë Ærø", address: "zoe@example.no" },
  to: "taro@example.jp",
  subject: "お見積り【至急】 ß — “quoted”",
  messageId: "<nodemailer@example.no>",
  text: "body",
}).compile().build((error, message) => {
  if (error) throw error;
  fs.writeFileSync(process.argv[2] + "/08-nodemailer.eml", message);
});
JS
