// RTF reader and writer speed: loading a generated 5 MB section against the floor of building the same
// document through QTextCursor, saving against QTextDocument::toHtml, and a million nested groups.
#include "richtext/RtfReader.h"
#include "bench/RtfSectionGenerator.h"
#include "richtext/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr qsizetype kSectionBytes = 5 * 1024 * 1024;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The generated section, on disk (both the reader and the floor read it from the file).
struct Section {
    QTemporaryDir dir;
    QString path;
    qsizetype size = 0;

    Section() {
        const QByteArray bytes = bench::generateSection(kSectionBytes);
        size = bytes.size();
        path = dir.filePath(QStringLiteral("punkt1.rtf"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

Section& section() {
    static Section s;
    return s;
}

void load(QTextDocument* doc) {
    QFile f(section().path);
    f.open(QIODevice::ReadOnly);
    richtext::RtfReader::read(&f, doc);
}

// The document's content already decoded: per paragraph its format and its runs.
struct Paragraph {
    QTextBlockFormat format;
    QList<std::pair<QString, QTextCharFormat>> runs;
};

QList<Paragraph> decoded() {
    QTextDocument doc;
    load(&doc);
    QList<Paragraph> paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p{b.blockFormat(), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs.append({it.fragment().text(), it.fragment().charFormat()});
        paragraphs.append(std::move(p));
    }
    return paragraphs;
}

// The floor: read the file's bytes, and build the same document through QTextCursor from text and
// formats that are already decoded.
void floorBuild(const QList<Paragraph>& paragraphs, QTextDocument* doc) {
    QFile f(section().path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    benchmark::DoNotOptimize(bytes.constData());
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock(); // the fast way: no layout of the block after every insertion
    bool first = true;
    for (const Paragraph& p : paragraphs) {
        if (first)
            cursor.setBlockFormat(p.format);
        else
            cursor.insertBlock(p.format);
        first = false;
        for (const auto& [text, format] : p.runs)
            cursor.insertText(text, format);
    }
    cursor.endEditBlock();
}

void BM_Load5MB(benchmark::State& state) {
    for (auto _ : state) {
        QTextDocument doc;
        load(&doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * section().size);
}

void BM_FloorCursorBuild5MB(benchmark::State& state) {
    const QList<Paragraph> paragraphs = decoded();
    for (auto _ : state) {
        QTextDocument doc;
        floorBuild(paragraphs, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * section().size);
}

// Both in the same run, alternating, and their ratio (target: at most 1.5).
void BM_LoadOverFloor(benchmark::State& state) {
    const QList<Paragraph> paragraphs = decoded();
    double loadSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            QTextDocument doc;
            load(&doc);
        }
        loadSeconds += secondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            QTextDocument doc;
            floorBuild(paragraphs, &doc);
        }
        floorSeconds += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = 1000 * loadSeconds / n;
    state.counters["floor_ms"] = 1000 * floorSeconds / n;
    state.counters["load_MBps"] = section().size / (loadSeconds / n) / 1e6;
    state.counters["ratio"] = loadSeconds / floorSeconds;
}

void BM_Save5MB(benchmark::State& state) {
    QTextDocument doc;
    load(&doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(richtext::RtfWriter::toRtf(doc).size());
}

void BM_ToHtml5MB(benchmark::State& state) {
    QTextDocument doc;
    load(&doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml().size());
}

// Save against toHtml in the same run (target: the ratio at most 1).
void BM_SaveOverToHtml(benchmark::State& state) {
    QTextDocument doc;
    load(&doc);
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
BENCHMARK(BM_Save5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToHtml5MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOverToHtml)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    {
        const QByteArray bytes = millionGroups();
        const double before = peakRssMiB();
        const auto start = std::chrono::steady_clock::now();
        QTextDocument doc;
        richtext::RtfReader::read(QByteArrayView(bytes), &doc);
        const double seconds = secondsSince(start);
        g_millionGroupsRssMiB = peakRssMiB() - before;
        std::printf("a million nested groups: %.3f s, peak RSS grew by %.1f MiB (process peak %.1f MiB)\n", seconds,
                    g_millionGroupsRssMiB, peakRssMiB());
    }
    std::printf("generated section: %lld bytes at %s\n", static_cast<long long>(section().size),
                qPrintable(section().path));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
