// A generated section file for the RTF benchmarks: cp1251 Russian text with character and paragraph
// formatting, as a rich-edit control writes it.
#pragma once

#include "richtext/Codepage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

/// About `bytes` bytes of RTF: a font and colour table, then paragraphs (justified, indented, spaced)
/// whose words are \'hh escapes, with bold, italic and underlined runs, a second font, sizes,
/// colours, the odd \uN character, em dashes and quotes. The same bytes every time.
inline QByteArray generateSection(qsizetype bytes) {
    const QStringList words =
        QStringLiteral(
            "звук буква слог ударение гласный согласный твёрдый мягкий звонкий глухой орфограмма фонетика "
            "транскрипция алфавит корень приставка суффикс окончание слово предложение текст правило "
            "проверочное безударный парный непроизносимый разделительный знак ёлка щука чаща жизнь шило")
            .split(u' ');
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Times New "
        "Roman;}"
        "{\\f1\\fnil\\fcharset204 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;"
        "\\red0\\green0\\blue160;}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\r\n";
    out.reserve(bytes + 4096);
    const auto hex = [&out](QStringView word) {
        static constexpr char digits[] = "0123456789abcdef";
        for (QChar c : word) {
            const int b = richtext::toCp1251(c.unicode());
            out += "\\'";
            out += digits[(b >> 4) & 0xF];
            out += digits[b & 0xF];
        }
    };
    unsigned state = 12345;
    const auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    int paragraph = 0;
    while (out.size() < bytes) {
        out += paragraph % 7 == 0 ? "\\pard\\qc\\sb240\\sa120\\f1\\fs32\\b "
                                  : "\\pard\\qj\\fi567\\sa120\\sl276\\slmult1\\f0\\fs24 ";
        const int length = paragraph % 7 == 0 ? 6 : 60 + int(next(60));
        for (int w = 0; w < length; ++w) {
            const QString& word = words.at(int(next(unsigned(words.size()))));
            switch (next(16)) {
            case 0:
                out += "{\\b ";
                hex(word);
                out += '}';
                break;
            case 1:
                out += "{\\i ";
                hex(word);
                out += '}';
                break;
            case 2:
                out += "{\\ul\\cf2 ";
                hex(word);
                out += '}';
                break;
            case 3:
                out += "{\\f1\\fs20\\cf3 ";
                hex(word);
                out += '}';
                break;
            case 4:
                out += "\\ldblquote ";
                hex(word);
                out += "\\rdblquote ";
                break;
            case 5:
                hex(word);
                out += "\\u769?";
                break;
            default:
                hex(word);
                break;
            }
            out += w + 1 < length ? (next(12) == 0 ? ", " : " ") : ".";
            if (next(40) == 0)
                out += " \\emdash ";
        }
        out += paragraph % 7 == 0 ? "\\b0\\par\r\n" : "\\par\r\n";
        ++paragraph;
    }
    out += "}\r\n";
    return out;
}

} // namespace bench
