#!/usr/bin/env python3
"""Extracts the game's texts from the sources into the gettext template, like xgettext.

Every call tf::Tr("..."), tf::TrC("context", "..."), tf::TrN("...", "...", n) and tf::TrNoop("...")
under src/ is a message when its arguments are string literals (adjacent literals are joined); a call on a variable
translates a text marked where it is written, with tf::TrNoop("...").

Helpers that translate a parameter inside (GateKit::Words, the editor's Format...) are listed in HELPERS with
the argument that is the English text: a literal there is a message too. A function that calls tf::Tr on its
own parameter and is not listed, and a tf::Tr on an expression holding literals (a ? "a" : "b"), are errors,
so no text slips past the template. The catalogue's "Description" fields (content/catalogue/*.json), shown in
the house adverts, are messages as well.

  extract_messages.py ROOT            rewrite ROOT/content/locale/trailflip.pot
  extract_messages.py ROOT --check    exit 1 when the template is not what the sources say
"""
import json
import pathlib
import re
import sys

CALL = re.compile(r'(?<![\w.>:])(?:tf::)?(TrNoop|TrC|TrN|Tr)\s*\(')
ARGS = {"Tr": ("id",), "TrNoop": ("id",), "TrC": ("context", "id"), "TrN": ("id", "plural")}
# Helper -> index of the argument it translates. Qualified names match only qualified calls.
HELPERS = {"GateKit::Words": 1, "GateKit::Button": 5, "GateKit::SecondButton": 5, "Format": 0, "SetLocalized": 0}
HELPER_CALL = re.compile(r"(?<![\w:])(" + "|".join(map(re.escape, HELPERS)) + r")\s*\(")
HELPER_NAMES = {name.split("::")[-1] for name in HELPERS}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return"}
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


def arguments(text, at):
    """The top-level arguments of the call whose "(" ends before `at`, as (start, end) spans."""
    spans, start, depth = [], at, 0
    while at < len(text):
        c = text[at]
        if c in "\"'":
            at += 1
            while at < len(text) and text[at] != c:
                at += 2 if text[at] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                spans.append((start, at))
                return spans
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((start, at))
            start = at + 1
        at += 1
    return spans


def matching_open(text, close):
    """The index of the "(" or "{" that the bracket at `close` closes, or -1."""
    pair = {")": "(", "}": "{", "]": "["}
    depth, at = 0, close
    while at >= 0:
        c = text[at]
        if c == '"':  # a literal read backwards: skip to its opening quote
            at -= 1
            while at >= 0 and not (text[at] == '"' and text[at - 1] != "\\"):
                at -= 1
        elif c in pair:
            depth += 1
        elif c in "([{":
            depth -= 1
            if depth == 0:
                return at
        at -= 1
    return -1


def enclosing_function(text, at):
    """(name, parameter text) of the function or lambda whose body holds `at`, or None."""
    depth = 0
    while at > 0:
        at -= 1
        c = text[at]
        if c == "}":
            depth += 1
        elif c == "{":
            if depth:
                depth -= 1
                continue
            head = text[:at].rstrip()
            head = re.sub(r"(\s*(const|override|noexcept|mutable|final)|\s*->\s*[\w:<>&* ]+)*$", "", head)
            if not head.endswith(")"):
                continue  # a brace list or a namespace: look further out
            opened = matching_open(head, len(head) - 1)
            name = re.search(r"([\w:~]+|\])\s*$", head[:opened])
            word = name.group(1) if name else ""
            if word.split("::")[-1] in NOT_FUNCTIONS:
                continue
            return (word if word != "]" else "a lambda"), head[opened + 1:-1]
    return None


def check_translated_expression(text, call, relative, line, errors):
    """Errors for a tf::Tr on something the template cannot see."""
    spans = arguments(text, call.end())
    if not spans:
        return
    start, end = spans[-1] if call.group(1) == "TrC" else spans[0]
    argument = text[start:end].strip()
    value, after = literal(text, start)
    if value is not None and skip_space(text, after) >= end:
        return
    if '"' in argument:
        errors.append(f"{relative}:{line}: {call.group(1)}({argument}) holds literals the template cannot see: "
                      "translate each literal on its own")
    elif re.fullmatch(r"\w+", argument):
        function = enclosing_function(text, call.start())
        if not function or not re.search(rf"\b{argument}\b", function[1]):
            return
        if function[0].split("::")[-1] not in HELPER_NAMES:
            errors.append(f"{relative}:{line}: {function[0]} translates its parameter '{argument}': list it in "
                          "HELPERS so the texts its callers pass are in the template")


def extract(root):
    messages, errors = {}, []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h") or "l10n" in path.relative_to(root).parts:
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
                add(messages, fields, relative)
                continue
            if call.group(1) != "TrNoop":
                check_translated_expression(text, call, relative, line, errors)
        for call in HELPER_CALL.finditer(text):
            spans = arguments(text, call.end())
            index = HELPERS[call.group(1)]
            if index >= len(spans):
                continue  # the declaration or a call too short to be one of ours
            value, after = literal(text, spans[index][0])
            if value and skip_space(text, after) >= spans[index][1]:
                add(messages, {"id": value}, relative)
    for path in sorted((root / "content" / "catalogue").glob("*.json")):
        relative = path.relative_to(root).as_posix()
        for value in descriptions(json.loads(path.read_text(encoding="utf-8"))):
            add(messages, {"id": value}, relative)
    return messages, errors


def descriptions(node):
    """Every non-empty "Description" string in a catalogue file."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "Description" and isinstance(value, str) and value:
                yield value
            else:
                yield from descriptions(value)
    elif isinstance(node, list):
        for value in node:
            yield from descriptions(value)


def add(messages, fields, relative):
    key = (fields.get("context"), fields["id"])
    entry = messages.setdefault(key, {"plural": fields.get("plural"), "files": []})
    if relative not in entry["files"]:
        entry["files"].append(relative)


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
