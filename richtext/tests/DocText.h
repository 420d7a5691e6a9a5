// Test helpers: a document's text and a canonical description of its text, formats and tables.
#pragma once

#include "richtext/RtfFormatProperties.h"
#include "richtext/RtfLists.h"
#include "richtext/RtfNoteLinkFormats.h"

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>

namespace doctext {

using namespace Qt::StringLiterals;

inline QString number(double v) {
    return QString::number(std::round(v * 100.0) / 100.0);
}

/// The character formats a test looks at, in a fixed order ("b i f=Arial fs=12 fg=#ff0000").
inline QString describe(const QTextCharFormat& f) {
    QStringList parts;
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium)
        parts << u"b"_s;
    if (f.fontItalic())
        parts << u"i"_s;
    if (f.fontUnderline())
        parts << u"u"_s;
    if (f.fontStrikeOut())
        parts << u"s"_s;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << u"sup"_s;
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << u"sub"_s;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        parts << u"f="_s + families.first();
    if (f.hasProperty(QTextFormat::FontPointSize))
        parts << u"fs="_s + number(f.fontPointSize());
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << u"fg="_s + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << u"bg="_s + f.background().color().name();
    if (f.isAnchor())
        parts << u"href="_s + f.anchorHref();
    if (f.fontCapitalization() == QFont::SmallCaps)
        parts << u"scaps"_s;
    if (f.hasProperty(QTextFormat::FontLetterSpacing))
        parts << u"spacing="_s + number(f.fontLetterSpacing());
    if (f.hasProperty(QTextFormat::TextBaselineOffset))
        parts << u"raise="_s + number(f.baselineOffset()) + u'%';
    return parts.join(u' ');
}

inline QString describe(const QTextBlockFormat& f) {
    QStringList parts;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        parts << u"align=center"_s;
    else if (a & Qt::AlignJustify)
        parts << u"align=justify"_s;
    else if ((a & Qt::AlignRight) && !(a & Qt::AlignLeft))
        parts << u"align=right"_s;
    const auto margin = [&parts](const char* name, double v) {
        if (std::abs(v) > 0.001)
            parts << QLatin1String(name) + u'=' + number(v);
    };
    margin("li", f.leftMargin());
    margin("ri", f.rightMargin());
    margin("fi", f.textIndent());
    margin("sb", f.topMargin());
    margin("sa", f.bottomMargin());
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        parts << u"lh="_s + number(f.lineHeight()) + u'%';
        break;
    case QTextBlockFormat::FixedHeight:
        parts << u"lh="_s + number(f.lineHeight());
        break;
    case QTextBlockFormat::MinimumHeight:
        parts << u"lh>="_s + number(f.lineHeight());
        break;
    default:
        break;
    }
    if (f.boolProperty(richtext::rtf::KeepWithNext))
        parts << u"keepn"_s;
    if (f.nonBreakableLines())
        parts << u"keep"_s;
    if (f.boolProperty(richtext::rtf::ListContinuation))
        parts << u"list-continued"_s;
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << (f.boolProperty(richtext::rtf::PageBreakFirst) ? u"page-first"_s : u"page-before"_s);
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        parts << u"page-after"_s;
    // The stops a file gave (not the one the reader adds at a hanging indent).
    if (f.hasProperty(QTextFormat::TabPositions) && f.hasProperty(richtext::rtf::TabWords)) {
        QStringList tabs;
        for (const QTextOption::Tab& tab : f.tabPositions())
            tabs << number(tab.position) + u"lrcd"_s.at(int(tab.type));
        parts << u"tabs="_s + tabs.join(u',');
    }
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << u"bg="_s + f.background().color().name();
    using namespace richtext::rtf;
    for (int kept : {int(TabWords), int(BorderWords), int(ShadingWords)}) // the words as the file had them
        if (f.hasProperty(kept))
            parts << QString::fromLatin1(f.property(kept).toByteArray());
    return parts.join(u' ');
}

inline QString describeImage(const QTextDocument& doc, const QTextImageFormat& f) {
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    const QImage image = resource.userType() == QMetaType::QByteArray
                             ? QImage::fromData(resource.toByteArray())
                             : resource.value<QImage>();
    return u"<img %1x%2 px %3x%4>"_s.arg(number(f.width()), number(f.height()))
        .arg(image.width())
        .arg(image.height());
}

inline void describeFrame(const QTextDocument& doc, QTextFrame::iterator it, QString& out, int level);

/// The label a list shows before the block, with what follows it, or nothing.
inline QString listLabel(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (list == nullptr)
        return {};
    const richtext::rtf::ListStyle style = richtext::rtf::listStyleOf(list->format());
    return richtext::rtf::listLabel(style, list->itemNumber(block) + 1) + (style.follow == 0   ? u"\t"_s
                                                                           : style.follow == 1 ? u" "_s
                                                                                               : QString());
}

inline void describeBlock(const QTextDocument& doc, const QTextBlock& block, QString& out, int level) {
    out += QString(level * 2, u' ') + u"P["_s + describe(block.blockFormat()) + u"]"_s;
    if (block.textList() != nullptr) // the list's label, and the level of the list
        out += u" <"_s + listLabel(block) + u'/' +
               QString::number(richtext::rtf::listStyleOf(block.textList()->format()).level) + u'>';
    QString lastFormat;
    bool first = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        QString text = fragment.text();
        QString format = describe(f);
        if (f.isImageFormat()) {
            text = describeImage(doc, f.toImageFormat()).repeated(text.size());
            format = u"image"_s;
        } else if (f.objectType() == richtext::rtf::HiddenTextObject) {
            text = (u"<hidden "_s + f.stringProperty(richtext::rtf::HiddenText) + u'>').repeated(text.size());
        }
        if (first || format != lastFormat) // adjacent runs that look the same are one run
            out += u" {"_s + format + u"}"_s;
        out += text;
        lastFormat = format;
        first = false;
    }
    out += u'\n';
}

inline void describeFrame(const QTextDocument& doc, QTextFrame::iterator it, QString& out, int level) {
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table) {
                describeFrame(doc, frame->begin(), out, level);
                continue;
            }
            out += QString(level * 2, u' ') + u"TABLE %1x%2\n"_s.arg(table->rows()).arg(table->columns());
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    out += QString(level * 2 + 1, u' ') + u"CELL %1,%2\n"_s.arg(r).arg(c);
                    describeFrame(doc, table->cellAt(r, c).begin(), out, level + 1);
                }
        } else {
            describeBlock(doc, it.currentBlock(), out, level);
        }
    }
}

/// Every block with its paragraph format, every run with its character format, tables cell by cell.
inline QString describe(const QTextDocument& doc) {
    QString out;
    describeFrame(doc, doc.rootFrame()->begin(), out, 0);
    return out;
}

/// The text shown, one line per paragraph (and per table cell paragraph), \line kept as U+2028; the
/// characters that hold hidden text left out, the labels of lists in; the footnotes and endnotes at
/// the end left out when `withoutNotes` (their marks stay in the text).
inline QString shownText(const QTextDocument& doc, bool withoutNotes) {
    constexpr QChar Dropped(0xFFFF); // no character of a document
    QString s = doc.toRawText();
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == richtext::rtf::HiddenTextObject)
                for (int i = 0; i < it.fragment().length(); ++i)
                    s[it.fragment().position() + i] = Dropped;
    if (withoutNotes)
        for (const QTextFrame* frame : doc.rootFrame()->childFrames())
            if (frame->frameFormat().hasProperty(richtext::rtf::NotesFrame))
                for (int at = frame->firstPosition() - 1; at <= frame->lastPosition(); ++at)
                    s[at] = Dropped;
    for (QTextBlock b = doc.lastBlock(); b.isValid(); b = b.previous()) // the labels lists show
        if (b.textList() != nullptr && (b.position() >= s.size() || s.at(b.position()) != Dropped))
            s.insert(b.position(), listLabel(b));
    s.remove(Dropped);
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(QChar(0xFDD0), u'\n');
    s.replace(QChar(0xFDD1), u'\n');
    return s;
}

inline QString text(const QTextDocument& doc) {
    return shownText(doc, false);
}

/// As text(), without the footnotes and endnotes at the end (word processors' text exports leave them
/// out); their marks stay in the text.
inline QString textWithoutNotes(const QTextDocument& doc) {
    return shownText(doc, true);
}

/// The character format of the first character of the first occurrence of `needle`.
inline QString formatAt(const QTextDocument& doc, const QString& needle) {
    const qsizetype at = doc.toRawText().indexOf(needle);
    if (at < 0)
        return u"<not found: "_s + needle + u'>';
    const QTextBlock block = doc.findBlock(static_cast<int>(at));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= at && at < f.position() + f.length())
            return describe(f.charFormat());
    }
    return u"<no fragment>"_s;
}

/// The paragraph format of the block holding the first occurrence of `needle`.
inline QString blockFormatAt(const QTextDocument& doc, const QString& needle) {
    const qsizetype at = doc.toRawText().indexOf(needle);
    if (at < 0)
        return u"<not found: "_s + needle + u'>';
    return describe(doc.findBlock(static_cast<int>(at)).blockFormat());
}

/// Text compared with another reader's plain-text export: line ends, \line, table cells and
/// pictures ignored; non-breaking blanks, U+2006 (LibreOffice writes long runs of blanks as
/// alternating U+2006 and space) and repeated blanks as one space; soft hyphens dropped; the
/// non-breaking hyphen as '-'; every line trimmed; empty lines dropped.
inline QStringList normalisedLines(QString s) {
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\r', u'\n');
    s.replace(QChar(0x2028), u'\n');
    s.replace(QChar(0xFDD0), u'\n');
    s.replace(QChar(0xFDD1), u'\n');
    s.replace(QChar(0x2029), u'\n');
    s.replace(QChar(0x00A0), u' ');
    s.replace(QChar(0x2006), u' ');
    s.replace(u'\t', u' ');
    s.remove(QChar(0x00AD));
    s.replace(QChar(0x2011), u'-');
    s.remove(QChar(QChar::ObjectReplacementCharacter));
    static const QRegularExpression blanks(u" {2,}"_s);
    s.replace(blanks, u" "_s);
    QStringList lines;
    for (const QString& line : s.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

} // namespace doctext
