#!/usr/bin/env python3
"""Extracts the game's texts from the sources into the gettext template, like xgettext.

Every call tf::Tr("..."), tf::TrC("context", "..."), tf::TrN("...", "...", n) and tf::TrNoop("...")
under src/ is a message when its arguments are string literals (adjacent literals are joined); a call on a variable
translates a text marked where it is written, with tf::TrNoop("...").

  extract_messages.py ROOT            rewrite ROOT/content/locale/trailflip.pot
  extract_messages.py ROOT --check    exit 1 when the template is not what the sources say
"""
import pathlib
import re
import sys

CALL = re.compile(r'(?<![\w.>:])(?:tf::)?(TrNoop|TrC|TrN|Tr)\s*\(')
ARGS = {"Tr": ("id",), "TrNoop": ("id",), "TrC": ("context", "id"), "TrN": ("id", "plural")}
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'", "0": "\0"}
HEADER = ('msgid ""\nmsgstr ""\n"Project-Id-Version: trailflip\\n"\n"MIME-Version: 1.0\\n"\n'
          '"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n'
          '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n')


def skip_space(text, at):
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if text.startswith("//", at):
            at = text.find("\n", at)
            at = len(text) if at < 0 else at
        elif text.startswith("/*", at):
            at = text.index("*/", at) + 2
        else:
            return at


def literal(text, at):
    """The joined string literals at `at` and the index after them, or (None, at)."""
    value, found = "", False
    while True:
        at = skip_space(text, at)
        if at >= len(text) or text[at] != '"':
            return (value if found else None), at
        found, at = True, at + 1
        while text[at] != '"':
            if text[at] == "\\":
                value += ESCAPES.get(text[at + 1], "\\" + text[at + 1])
                at += 2
            else:
                value += text[at]
                at += 1
        at += 1


def strip_comments(text):
    """The text with comments blanked (newlines kept) and string literals left alone."""
    out, at = [], 0
    while at < len(text):
        if text[at] == '"' or (text[at] == "'" and at + 2 < len(text)):
            quote, start = text[at], at
            at += 1
            while at < len(text) and text[at] != quote:
                at += 2 if text[at] == "\\" else 1
            out.append(text[start:at + 1])
            at += 1
        elif text.startswith("//", at):
            end = text.find("\n", at)
            end = len(text) if end < 0 else end
            out.append(" " * (end - at))
            at = end
        elif text.startswith("/*", at):
            end = text.index("*/", at) + 2
            out.append(re.sub(r"[^\n]", " ", text[at:end]))
            at = end
        else:
            out.append(text[at])
            at += 1
    return "".join(out)


def extract(root):
    messages, errors = {}, []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h") or "l10n" in path.parts:
            continue
        text = strip_comments(path.read_text(encoding="utf-8"))
        relative = path.relative_to(root).as_posix()
        for call in CALL.finditer(text):
            line = text.count("\n", 0, call.start()) + 1
            at, fields = call.end(), {}
            for i, name in enumerate(ARGS[call.group(1)]):
                value, at = literal(text, at)
                if value is None:
                    break
                fields[name] = value
                at = skip_space(text, at)
                if i + 1 < len(ARGS[call.group(1)]):
                    if text[at] != ",":
                        errors.append(f"{relative}:{line}: {call.group(1)}(...) is missing an argument")
                        break
                    at += 1
            else:
                key = (fields.get("context"), fields["id"])
                entry = messages.setdefault(key, {"plural": fields.get("plural"), "files": []})
                if relative not in entry["files"]:
                    entry["files"].append(relative)
    return messages, errors


def quote(value):
    escaped = value.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in escaped:
        return f'"{escaped}"'
    parts = escaped.split("\n")
    lines = [f'"{part}\\n"' for part in parts[:-1]] + ([f'"{parts[-1]}"'] if parts[-1] else [])
    return '""\n' + "\n".join(lines)


def template(messages):
    out = [HEADER]
    for (context, msgid), entry in sorted(messages.items(), key=lambda item: (item[0][1], item[0][0] or "")):
        out.append("")
        out.append("#: " + " ".join(entry["files"]))
        if context is not None:
            out.append("msgctxt " + quote(context))
        out.append("msgid " + quote(msgid))
        if entry["plural"] is not None:
            out.append("msgid_plural " + quote(entry["plural"]))
            out.append('msgstr[0] ""\nmsgstr[1] ""')
        else:
            out.append('msgstr ""')
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    messages, errors = extract(root)
    for error in errors:
        print(error, file=sys.stderr)
    pot = root / "content" / "locale" / "trailflip.pot"
    wanted = template(messages)
    if "--check" in sys.argv[2:]:
        if not pot.exists() or pot.read_text(encoding="utf-8") != wanted:
            print(f"{pot} is stale: run tools/l10n/extract_messages.py {root}", file=sys.stderr)
            return 1
        return 1 if errors else 0
    pot.parent.mkdir(parents=True, exist_ok=True)
    pot.write_text(wanted, encoding="utf-8")
    print(f"{len(messages)} messages in {pot}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
