#!/usr/bin/env python3
"""Writes the seven section files RTF/punkt1.rtf .. RTF/punkt7.rtf from the texts beside this script.

Run by hand from anywhere (the build does not run it):  python3 scripts/sections/make_sections.py
With --text, prints the plain text each file should show instead of writing files.

The files are written as the Windows rich-edit control writes them: \\ansicpg1251 with \\fcharset204
fonts, Cyrillic as \\'hh (Windows-1251 bytes), characters outside that code page (old letters, the
stress mark) as \\uN?, one paragraph per line ending in \\par, CRLF line breaks, bulleted and numbered
lists as \\pntext paragraphs (the bullet \\'95 in the text font), tables as \\trowd ... \\cell ... \\row.

Markup of the texts (one paragraph per line; blank lines end lists and tables):
  # Title                     the section's title (the first line; the reader's caption)
  ## Heading / ### Subheading
  - item                      bulleted list item
  1. item                     numbered list item (numbered in order, whatever digit is written)
  | a | b | c                 table row; the first row of a table is its header
  anything else               a paragraph of body text
Inline: **bold**, //italic//, {navy:text} {maroon:text} {green:text} for coloured text.
"""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT = ROOT / "RTF"

COLOURS = {"navy": (0, 0, 128), "maroon": (176, 0, 0), "green": (0, 100, 0)}
COLOUR_INDEX = {name: i + 1 for i, name in enumerate(COLOURS)}

BODY_SIZE = 24      # half-points: 12 pt
TABLE_SIZE = 22
TABLE_WIDTH = 10200  # twips, about 680 px at 96 dpi
CRLF = "\r\n"


def escape(text):
    """Text as rich-edit writes it: ASCII as is, cp1251 as \\'hh, anything else as \\uN?."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("\\'%02x" % ch.encode("cp1251")[0])
            except UnicodeEncodeError:
                code = ord(ch)
                if code > 0xFFFF:
                    raise ValueError("character outside the BMP: %r" % ch)
                out.append("\\u%d?" % (code - 0x10000 if code > 0x7FFF else code))
    return "".join(out)


INLINE = re.compile(r"\*\*|//|\{(navy|maroon|green):|\}")


def runs(text, where):
    """Splits a line's inline markup into (text, bold, italic, colour) runs."""
    bold = italic = False
    colours = []
    result = []
    pos = 0
    for m in INLINE.finditer(text):
        if m.start() > pos:
            result.append((text[pos:m.start()], bold, italic, colours[-1] if colours else None))
        token = m.group(0)
        if token == "**":
            bold = not bold
        elif token == "//":
            italic = not italic
        elif token == "}":
            if not colours:
                raise ValueError("%s: unbalanced }" % where)
            colours.pop()
        else:
            colours.append(m.group(1))
        pos = m.end()
    if pos < len(text):
        result.append((text[pos:], bold, italic, colours[-1] if colours else None))
    if bold or italic or colours:
        raise ValueError("%s: unclosed markup in %r" % (where, text))
    return result


class Writer:
    """Accumulates the RTF body, emitting only changes of character and paragraph format."""

    def __init__(self):
        self.lines = []
        self.line = ""
        self.char = {"b": False, "i": False, "cf": 0, "fs": BODY_SIZE}
        self.para = None
        self.first = True
        self.text = []  # the plain text a reader should show, one entry per paragraph

    def set_char(self, bold, italic, colour, size):
        words = ""
        if colour != self.char["cf"]:
            words += "\\cf%d" % colour
        if bold != self.char["b"]:
            words += "\\b" if bold else "\\b0"
        if italic != self.char["i"]:
            words += "\\i" if italic else "\\i0"
        if size != self.char["fs"]:
            words += "\\fs%d" % size
        self.char = {"b": bold, "i": italic, "cf": colour, "fs": size}
        if words:
            self.line += words + " "

    def set_para(self, props, prefix=""):
        """Starts a paragraph; \\pard and its properties only when they differ from the last one."""
        if props != self.para:
            self.line += "\\pard" + prefix + props + self.document_defaults() + " "
            self.para = props
            return True
        return False

    def document_defaults(self):
        """The language and font, written once with the first paragraph as rich-edit does."""
        if not self.first:
            return ""
        self.first = False
        return "\\lang1049\\f0"

    def inline(self, text, where, size, bold=False, italic=False, colour=None):
        plain = []
        for chunk, b, i, c in runs(text, where):
            self.set_char(bold or b, italic or i, COLOUR_INDEX[c] if c else (colour or 0), size)
            self.line += escape(chunk)
            plain.append(chunk)
        return "".join(plain)

    def end_para(self):
        self.line += "\\par"
        self.lines.append(self.line)
        self.line = ""

    def paragraph(self, kind, text, where, number=None):
        if kind == "title":
            self.set_para("\\qc\\sa240")
            shown = self.inline(text, where, 32, bold=True, colour=COLOUR_INDEX["maroon"])
        elif kind == "h2":
            self.set_para("\\sb240\\sa120")
            shown = self.inline(text, where, 28, bold=True, colour=COLOUR_INDEX["navy"])
        elif kind == "h3":
            self.set_para("\\sb120\\sa60")
            shown = self.inline(text, where, BODY_SIZE, bold=True, italic=True, colour=COLOUR_INDEX["navy"])
        elif kind in ("bullet", "number"):
            props = "\\fi-360\\li720\\sa60"
            if kind == "bullet":
                # The bullet is cp1251's \'95 in the text font, not \'b7 in "Symbol" as Windows writes it:
                # "Symbol" resolves to fonts without U+2022 on Linux, and the bullet would not show.
                label = "{\\pntext\\f0\\'95\\tab}"
                pn = "{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}"
                shown = "\u2022\t"
            else:
                label = "{\\pntext\\f0 %d.\\tab}" % number
                pn = "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
                shown = "%d.\t" % number
            new_list = self.para != (kind, props) or number == 1
            if new_list:
                self.line += "\\pard"
            # The label takes the paragraph's first character format: plain body text.
            self.set_char(False, False, 0, BODY_SIZE)
            self.line += label
            if new_list:
                self.line += pn + props + " "
                self.para = (kind, props)
            shown += self.inline(text, where, BODY_SIZE)
        else:
            self.set_para("\\sa120")
            shown = self.inline(text, where, BODY_SIZE)
        self.end_para()
        self.text.append(shown)

    def table(self, rows, where):
        columns = max(len(r) for r in rows)
        rows = [r + [""] * (columns - len(r)) for r in rows]
        longest = [max(max(len(w) for w in (cell.split() or [""])) for cell in col) for col in zip(*rows)]
        total = [max(len(cell) for cell in col) for col in zip(*rows)]
        weights = [max(6, min(t, 40)) + l for t, l in zip(total, longest)]
        edges, x = [], 0
        for w in weights:
            x += int(TABLE_WIDTH * w / sum(weights))
            edges.append(x)
        edges[-1] = TABLE_WIDTH
        border = "\\brdrw10\\brdrs"
        row_head = ("\\trowd\\trgaph108\\trleft0\\trbrdrl\\brdrs\\brdrw10 \\trbrdrt\\brdrs\\brdrw10 "
                    "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 \\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3")
        cells = "".join("\\clbrdrl%s\\clbrdrt%s\\clbrdrr%s\\clbrdrb%s \\cellx%d" % (border, border, border, border, e)
                        for e in edges)
        for r, row in enumerate(rows):
            self.lines.append(row_head)
            self.line = cells
            self.para = None
            self.line += "\\pard\\intbl "
            shown = []
            for cell in row:
                header = r == 0
                shown.append(self.inline(cell, where, TABLE_SIZE, bold=header,
                                         colour=COLOUR_INDEX["navy"] if header else None))
                self.line += "\\cell "
            self.line = self.line.rstrip() + "\\row"
            self.lines.append(self.line)
            self.line = ""
            self.para = "\\intbl"
            self.text.append("\t".join(shown))
        # An empty paragraph after the table keeps it apart from the next heading or paragraph.
        self.set_para("\\sa120")
        self.set_char(False, False, 0, BODY_SIZE)
        self.end_para()
        self.text.append("")


def build(source):
    where = source.name
    lines = source.read_text(encoding="utf-8").splitlines()
    w = Writer()
    title = None
    number = 0
    table = []

    def flush_table():
        if table:
            w.table(table, where)
            table.clear()

    for n, raw in enumerate(lines, 1):
        line = raw.rstrip()
        here = "%s:%d" % (where, n)
        check_scripts(line, here)
        if not line.startswith("|"):
            flush_table()
        if not re.match(r"\d+\. ", line):
            number = 0
        if not line:
            continue
        if line.startswith("# "):
            if title is not None:
                raise ValueError("%s: a second title" % here)
            title = line[2:]
            w.paragraph("title", title, here)
        elif line.startswith("### "):
            w.paragraph("h3", line[4:], here)
        elif line.startswith("## "):
            w.paragraph("h2", line[3:], here)
        elif line.startswith("- "):
            w.paragraph("bullet", line[2:], here)
        elif re.match(r"\d+\. ", line):
            number += 1
            w.paragraph("number", line.split(" ", 1)[1], here, number)
        elif line.startswith("|"):
            table.append([cell.strip() for cell in line.strip("|").split("|")])
        else:
            w.paragraph("body", line, here)
    flush_table()
    if title is None:
        raise ValueError("%s: no title" % where)

    colours = "".join("\\red%d\\green%d\\blue%d;" % rgb for rgb in COLOURS.values())
    head = [
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}",
        "{\\colortbl ;%s}" % colours,
        "\\viewkind4\\uc1",
    ]
    body = w.lines
    body[0] = head.pop() + body[0]
    rtf = CRLF.join(head + body + ["}"]) + CRLF
    return title, rtf.encode("ascii"), "\n".join(w.text) + "\n"


MIXED = re.compile(r"\w+")


def check_scripts(line, where):
    """No word may mix Latin and Cyrillic letters (a Latin o or c hiding in a Russian word)."""
    for word in MIXED.findall(line):
        latin = any("a" <= c.lower() <= "z" for c in word)
        cyrillic = any("\u0400" <= c <= "\u04ff" for c in word)
        if latin and cyrillic:
            raise ValueError("%s: mixed Latin and Cyrillic in %r" % (where, word))


def main():
    text_only = "--text" in sys.argv[1:]
    for k in range(1, 8):
        title, rtf, text = build(HERE / ("punkt%d.txt" % k))
        if text_only:
            sys.stdout.write("=== punkt%d.rtf\n%s" % (k, text))
            continue
        OUT.mkdir(exist_ok=True)
        (OUT / ("punkt%d.rtf" % k)).write_bytes(rtf)
        print("RTF/punkt%d.rtf  %6d bytes  %s" % (k, len(rtf), title))


if __name__ == "__main__":
    main()
