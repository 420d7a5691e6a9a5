// RTF reader and writer speed: loading a generated 5 MB section and the largest real files of the shared
// corpus, each against the floor of building the same document through QTextCursor (a file that is
// mostly data the reader skips also against that floor and one scan of its bytes); saving against
// QTextDocument::toHtml; and a million nested groups.
#include "bench/RtfSectionGenerator.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype SectionBytes = 5 * 1024 * 1024;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU time of this thread: on a machine whose cores other programs share, it counts only our work.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A file the reader loads: the generated section (written to disk) or a real file of the shared corpus.
struct Input {
    QString name;
    QString path;
    qsizetype size = 0;
};

struct GeneratedSection {
    QTemporaryDir dir;
    Input input;

    GeneratedSection() {
        const QByteArray bytes = bench::generateSection(SectionBytes);
        input = {u"generated 5 MB section"_s, dir.filePath(u"punkt1.rtf"_s), bytes.size()};
        QFile f(input.path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

const Input& section() {
    static GeneratedSection s;
    return s.input;
}

// The largest real files that word processors wrote, in the shared corpus and among the other readers'
// test files beside it: Word's tables, fields, lists, many fonts and styles, a \bin JPEG in one, and
// in the largest (1.8 MB) metafile pictures and embedded objects around a few pages of text.
constexpr const char* RealFiles[] = {"real/joshy_word_bin_jpeg.rtf",
                                     "real/joshy_issue29_good_word_cp1251.rtf",
                                     "peers/rtfjs__wmf-and-emf.rtf"};

// Those of them that are mostly data the reader passes over: each is also measured against its floor
// with one scan of its bytes (BM_LoadOverFloorAndScan/<file>).
constexpr const char* SkippedDataFiles[] = {"peers/rtfjs__wmf-and-emf.rtf"};

Input realInput(const char* file) {
    const QString path = QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/") + QLatin1String(file);
    return {QFileInfo(path).fileName(), path, QFileInfo(path).size()};
}

void load(const Input& input, QTextDocument* doc) {
    QFile f(input.path);
    f.open(QIODevice::ReadOnly);
    richtext::RtfReader::read(&f, doc);
}

// The document's content already decoded: its paragraphs with their runs, its tables with their cells,
// and its pictures, in order.
struct Content;
struct Paragraph {
    QTextBlockFormat format;
    QList<std::pair<QString, QTextCharFormat>> runs; ///< an image is a run with an image format
};
struct Table {
    int rows = 0;
    int columns = 0;
    QTextTableFormat format;
    std::vector<Content> cells;               ///< row by row; a cell that another covers is empty
    std::vector<QTextCharFormat> cellFormats; ///< row by row
    std::vector<std::array<int, 4>> merges;   ///< row, column, rows and columns of each merged cell
};
struct Content {
    std::vector<Paragraph> paragraphs;
    std::vector<Table> tables;
    std::vector<std::pair<bool, size_t>> order; ///< (is a table, index)
};

Paragraph describeBlock(const QTextBlock& b) {
    Paragraph p{b.blockFormat(), {}};
    for (auto it = b.begin(); !it.atEnd(); ++it)
        p.runs.append({it.fragment().text(), it.fragment().charFormat()});
    return p;
}

Content describe(QTextFrame::iterator it);

Table describeTable(QTextTable* table) {
    Table t{table->rows(), table->columns(), table->format(), {}, {}, {}};
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const bool origin = cell.row() == r && cell.column() == c;
            t.cells.push_back(origin ? describe(cell.begin()) : Content{});
            t.cellFormats.push_back(origin ? cell.format() : QTextCharFormat());
            if (origin && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                t.merges.push_back({r, c, cell.rowSpan(), cell.columnSpan()});
        }
    return t;
}

Content describe(QTextFrame::iterator it) {
    Content content;
    for (; !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            content.order.emplace_back(true, content.tables.size());
            content.tables.push_back(describeTable(table));
        } else if (it.currentBlock().isValid()) {
            content.order.emplace_back(false, content.paragraphs.size());
            content.paragraphs.push_back(describeBlock(it.currentBlock()));
        }
    }
    return content;
}

struct Decoded {
    Content content;
    QList<std::pair<QUrl, QImage>> images;
};

Decoded decoded(const Input& input) {
    QTextDocument doc;
    load(input, &doc);
    Decoded d{describe(doc.rootFrame()->begin()), {}};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextImageFormat image = it.fragment().charFormat().toImageFormat(); image.isValid())
                d.images.append(
                    {QUrl(image.name()),
                     doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>()});
    return d;
}

// Fills the frame or cell the cursor stands in: its first paragraph is the block already there, and
// after a table the cursor stands in the block that follows it.
void build(QTextCursor& cursor, const Content& content) {
    bool first = true;
    for (const auto& [isTable, index] : content.order) {
        if (isTable) {
            const Table& t = content.tables[index];
            QTextTable* table = cursor.insertTable(t.rows, t.columns, t.format);
            for (int r = 0; r < t.rows; ++r)
                for (int c = 0; c < t.columns; ++c) {
                    QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor inCell = cell.firstCursorPosition();
                    build(inCell, t.cells[size_t(r * t.columns + c)]);
                    if (const QTextCharFormat& f = t.cellFormats[size_t(r * t.columns + c)]; f.isValid())
                        cell.setFormat(f);
                }
            for (const auto& [row, column, rows, columns] : t.merges)
                table->mergeCells(row, column, rows, columns);
            cursor.setPosition(table->lastPosition() + 1);
            first = true;
            continue;
        }
        const Paragraph& p = content.paragraphs[index];
        if (first)
            cursor.setBlockFormat(p.format);
        else
            cursor.insertBlock(p.format);
        first = false;
        for (const auto& [text, format] : p.runs) {
            if (format.isImageFormat())
                cursor.insertImage(format.toImageFormat());
            else
                cursor.insertText(text, format);
        }
    }
}

// One pass over every byte of the file at the speed of the C library's memchr: the least a reader must
// spend on data it does not show (a picture it cannot draw, an embedded object), whose group it can
// only pass over by finding its closing brace. Counts the closing braces, so that each byte is looked at.
qsizetype scanBytes(const QByteArray& bytes) {
    qsizetype braces = 0;
    const char* const end = bytes.constData() + bytes.size();
    for (const char* p = bytes.constData(); p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '}', static_cast<size_t>(end - p)));
        if (p == nullptr)
            break;
        ++braces;
    }
    return braces;
}

// The floor: read the file's bytes, and build the same document through QTextCursor from text, formats
// and pictures that are already decoded. With `scan`, for a file that is mostly data the reader skips,
// also one scan of the bytes read.
void floorBuild(const Input& input, const Decoded& decoded, QTextDocument* doc, bool scan = false) {
    QFile f(input.path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    benchmark::DoNotOptimize(bytes.constData());
    if (scan)
        benchmark::DoNotOptimize(scanBytes(bytes));
    doc->setUndoRedoEnabled(false);
    for (const auto& [url, image] : decoded.images)
        doc->addResource(QTextDocument::ImageResource, url, image);
    QTextCursor cursor(doc);
    cursor.beginEditBlock(); // the fast way: no layout of the block after every insertion
    build(cursor, decoded.content);
    cursor.endEditBlock();
}

void BM_Load5MB(benchmark::State& state) {
    for (auto _ : state) {
        QTextDocument doc;
        load(section(), &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * section().size);
}

void BM_FloorCursorBuild5MB(benchmark::State& state) {
    const Decoded d = decoded(section());
    for (auto _ : state) {
        QTextDocument doc;
        floorBuild(section(), d, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * section().size);
}

// The reader and its floor in the same run, alternating, and their ratio (target: at most 2).
void loadOverFloor(benchmark::State& state, const Input& input, bool scan = false) {
    if (!QFileInfo::exists(input.path)) {
        state.SkipWithError(qPrintable(u"missing: "_s + input.path));
        return;
    }
    const Decoded d = decoded(input);
    {
        QTextDocument loaded;
        QTextDocument floor;
        load(input, &loaded);
        floorBuild(input, d, &floor, scan);
        if (floor.characterCount() != loaded.characterCount() || floor.blockCount() != loaded.blockCount()) {
            state.SkipWithError("the floor does not build the document the reader builds");
            return;
        }
    }
    double loadSeconds = 0;
    double floorSeconds = 0;
    double loadCpu = 0;
    double floorCpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = threadCpuSeconds();
        {
            QTextDocument doc;
            load(input, &doc);
        }
        loadSeconds += secondsSince(start);
        loadCpu += threadCpuSeconds() - cpu;
        start = std::chrono::steady_clock::now();
        cpu = threadCpuSeconds();
        {
            QTextDocument doc;
            floorBuild(input, d, &doc, scan);
        }
        floorSeconds += secondsSince(start);
        floorCpu += threadCpuSeconds() - cpu;
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = 1000 * loadSeconds / n;
    state.counters["floor_ms"] = 1000 * floorSeconds / n;
    state.counters["load_MBps"] = input.size / (loadSeconds / n) / 1e6;
    state.counters["ratio"] = loadSeconds / floorSeconds; // wall time
    state.counters["cpu_ratio"] = loadCpu / floorCpu;     // this thread's CPU time
}

void BM_LoadOverFloor(benchmark::State& state) {
    loadOverFloor(state, section());
}

void BM_Save5MB(benchmark::State& state) {
    QTextDocument doc;
    load(section(), &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(richtext::RtfWriter::toRtf(doc).size());
}

void BM_ToHtml5MB(benchmark::State& state) {
    QTextDocument doc;
    load(section(), &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml().size());
}

// Save against toHtml in the same run (target: the ratio at most 1).
void BM_SaveOverToHtml(benchmark::State& state) {
    QTextDocument doc;
    load(section(), &doc);
    double save = 0;
    double html = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(richtext::RtfWriter::toRtf(doc).size());
        save += secondsSince(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(doc.toHtml().size());
        html += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["save_ms"] = 1000 * save / n;
    state.counters["toHtml_ms"] = 1000 * html / n;
    state.counters["ratio"] = save / html;
}

QByteArray millionGroups() {
    return "{\\rtf1\\ansi " + QByteArray(1'000'000, '{') + "x" + QByteArray(1'000'000, '}') + "}";
}

double g_millionGroupsRssMiB = 0; // measured first thing in main, before anything else grew the peak

void BM_MillionNestedGroups(benchmark::State& state) {
    const QByteArray bytes = millionGroups();
    for (auto _ : state) {
        QTextDocument doc;
        richtext::RtfReader::read(QByteArrayView(bytes), &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.counters["peak_rss_growth_MiB"] = g_millionGroupsRssMiB;
}

} // namespace

BENCHMARK(BM_MillionNestedGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCursorBuild5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOverFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
// One per real file, registered in main: BM_LoadOverFloor/<file>.
BENCHMARK(BM_Save5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToHtml5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOverToHtml)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    {
        const QByteArray bytes = millionGroups();
        const double before = peakRssMiB();
        const auto start = std::chrono::steady_clock::now();
        QTextDocument doc;
        richtext::RtfReader::read(QByteArrayView(bytes), &doc);
        const double seconds = secondsSince(start);
        g_millionGroupsRssMiB = peakRssMiB() - before;
        std::printf("a million nested groups: %.3f s, peak RSS grew by %.1f MiB (process peak %.1f MiB)\n",
                    seconds, g_millionGroupsRssMiB, peakRssMiB());
    }
    std::printf("generated section: %lld bytes at %s\n", static_cast<long long>(section().size),
                qPrintable(section().path));
    for (const char* file : RealFiles) {
        const Input input = realInput(file);
        benchmark::RegisterBenchmark(("BM_LoadOverFloor/" + input.name.toStdString()).c_str(),
                                     [input](benchmark::State& state) { loadOverFloor(state, input); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    for (const char* file : SkippedDataFiles) {
        const Input input = realInput(file);
        benchmark::RegisterBenchmark(("BM_LoadOverFloorAndScan/" + input.name.toStdString()).c_str(),
                                     [input](benchmark::State& state) { loadOverFloor(state, input, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
