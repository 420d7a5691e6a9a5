// Prints what a pupil's save loses, kind by kind, in every document the round-trip check reads, as
// Markdown tables for pasting into a note: the kinds each document lost, then the totals per kind.
//
//   rtf_roundtrip_kinds_report            both tables
//   rtf_roundtrip_kinds_report --totals   the totals only
//   rtf_roundtrip_kinds_report --kept     for each kind, the documents that have it and keep it
//   rtf_roundtrip_kinds_report --saves DIR  also leaves each save in DIR, under the document's name
//                                         with "/" as "__", to compare with the original
#include "richtext/tests/PupilSave.h"
#include "richtext/tests/RtfKinds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <bitset>

using namespace Qt::StringLiterals;

namespace {

struct Document {
    QString name;
    QString error;
    std::bitset<rtfkinds::KindCount> had;
    std::bitset<rtfkinds::KindCount> lost;
    QList<rtfkinds::Loss> losses;
};

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform is chosen when the application
    // starts; a platform the caller has already set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Without --saves, every document is saved to the same saved.rtf in this folder, each save
    // replacing the last, and the folder goes when scratch leaves scope.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        err << "cannot make a temporary folder\n";
        return 1;
    }
    QElapsedTimer timer;
    // Times only the loop of loads, saves and scans below, not the printing.
    timer.start();
    // savesAt > 0 keeps the program's own name at index 0 from counting; if --saves is the last
    // argument, saves stays empty and the saves go to scratch.
    const qsizetype savesAt = arguments.indexOf(u"--saves"_s);
    const QString saves = savesAt > 0 && savesAt + 1 < arguments.size() ? arguments[savesAt + 1] : QString();
    // mkpath also succeeds when the folder already exists.
    if (!saves.isEmpty() && !QDir().mkpath(saves)) {
        err << "cannot make " << saves << "\n";
        return 1;
    }
    QList<Document> documents;
    for (const QString& path : rtfkinds::documentsToSave()) {
        // A short name such as x/y.rtf is written as x__y.rtf, so all saves lie flat in DIR.
        const QString savePath = saves.isEmpty()
                                     ? scratch.filePath(u"saved.rtf"_s)
                                     : QDir(saves).filePath(rtfkinds::shortName(path).replace(u'/', u"__"_s));
        const rtfkinds::PupilSave save = rtfkinds::saveAsPupil(path, savePath);
        // A failed save keeps its error and leaves had, lost and losses empty, so in the totals it
        // counts as neither having nor losing any kind.
        Document d{rtfkinds::shortName(path), save.error, {}, {}, {}};
        if (d.error.isEmpty()) {
            const rtfkinds::Census before = rtfkinds::scan(save.original);
            d.losses = rtfkinds::lost(before, rtfkinds::scan(save.saved));
            for (int k = 0; k < rtfkinds::KindCount; ++k)
                d.had[size_t(k)] = !before.kinds[size_t(k)].isEmpty();
            for (const rtfkinds::Loss& loss : d.losses)
                d.lost[size_t(loss.kind)] = true;
        }
        documents.append(d);
    }
    const double seconds = double(timer.elapsed()) / 1000.0;

    // --kept wins over --totals: with it, only the kept table is printed.
    if (arguments.contains(u"--kept"_s)) {
        out << "| kind | documents that have it and keep it |\n|---|---|\n";
        for (int k = 0; k < rtfkinds::KindCount; ++k) {
            QStringList keeping;
            // everyOne stays true while no document lost kind k, so a kind that no document had
            // also reads "every document".
            bool everyOne = true;
            for (const Document& d : documents) {
                if (d.had[size_t(k)] && !d.lost[size_t(k)])
                    keeping << d.name;
                everyOne = everyOne && !d.lost[size_t(k)];
            }
            out << "| " << QLatin1String(rtfkinds::Kinds[k].name) << " | "
                << (everyOne ? u"every document"_s : keeping.join(u' ')) << " |\n";
        }
    } else {
        if (!arguments.contains(u"--totals"_s)) {
            out << "| document | kind lost | value: original -> saved |\n|---|---|---|\n";
            for (const Document& d : documents) {
                if (!d.error.isEmpty())
                    out << "| " << d.name << " | (not saved: " << d.error << ") | |\n";
                // Each line of describe holds one kind and its entries, as "kind: entries"; the
                // first ": " splits it into the table's two cells.
                for (const QString& line : rtfkinds::describe(d.losses, 4).split(u'\n', Qt::SkipEmptyParts)) {
                    const qsizetype colon = line.indexOf(u": "_s);
                    out << "| " << d.name << " | " << line.left(colon) << " | " << line.mid(colon + 2)
                        << " |\n";
                }
            }
            out << "\n";
        }
        out << "| kind | files that had it | files that lost it |\n|---|---:|---:|\n";
        for (int k = 0; k < rtfkinds::KindCount; ++k) {
            int had = 0;
            int lost = 0;
            for (const Document& d : documents) {
                // A bitset bit adds as 0 or 1, so had and lost count files, not entries.
                had += d.had[size_t(k)];
                lost += d.lost[size_t(k)];
            }
            out << "| " << QLatin1String(rtfkinds::Kinds[k].name) << " | " << had << " | " << lost << " |\n";
        }
    }
    out.flush();

    const auto failed = std::count_if(documents.cbegin(), documents.cend(),
                                      [](const Document& d) { return !d.error.isEmpty(); });
    // The summary goes to stderr so that stdout holds only the Markdown.
    err << documents.size() << " files (" << failed << " not saved), " << QString::number(seconds, 'f', 1)
        << " s for load, edit, save and both scans\n";
    // Only saves that failed make the exit code 1; lost kinds do not change it.
    return failed == 0 ? 0 : 1;
}
