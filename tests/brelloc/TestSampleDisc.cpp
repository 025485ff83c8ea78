// The sample disc of scripts/run, corrected through Brelloc's three commands
// as a user would: a disc made by scripts/make-test-dvd whose stored last
// sectors were set wrong on purpose. lsdvd reads it before and after;
// genisoimage refuses to master it before. After the write, libdvdread reads
// every IFO without a CHECK_VALUE message, genisoimage masters it, and the
// title sets are the generator's own files again, byte for byte. (dvdauthor may reserve more sectors for the video
// manager than its files take, so there the value Brelloc counts may differ
// from the generator's and still be valid.)
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "WindowHarness.h"

namespace {

struct ProgramRun {
    int Exit_Code = -1;
    QString Output;
    QString Errors;
};

ProgramRun Run(const QString& Program, const QStringList& Arguments)
{
    ProgramRun Result;
    const QString Path = QStandardPaths::findExecutable(Program);
    if (Path.isEmpty()) {
        Result.Errors = Program + " not found";
        return Result;
    }
    QProcess Process;
    Process.start(Path, Arguments);
    if (!Process.waitForFinished(60000)) {
        Result.Errors = Program + " did not finish: " + Process.errorString();
        return Result;
    }
    Result.Output = QString::fromLocal8Bit(Process.readAllStandardOutput());
    Result.Errors = QString::fromLocal8Bit(Process.readAllStandardError());
    Result.Exit_Code = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    return Result;
}

// The titles lsdvd lists for a disc, one line each.
QStringList TitlesListed(const ProgramRun& Lsdvd)
{
    QStringList Titles;
    for (const QString& Line : Lsdvd.Output.split('\n'))
        if (Line.startsWith("Title: ")) Titles << Line;
    return Titles;
}

void CollectMessage(void* Messages, dvd_logger_level_t, const char* Format, va_list Arguments)
{
    char Line[1024];
    std::vsnprintf(Line, sizeof Line, Format, Arguments);
    static_cast<QStringList*>(Messages)->append(QString::fromLocal8Bit(Line));
}

// libdvdread's messages while it opens the video manager and title sets 1 to
// Title_Sets of the disc in Folder; a line for each IFO it cannot open.
QStringList DvdreadMessages(const QString& Folder, int Title_Sets)
{
    QStringList Messages;
    const dvd_logger_cb Logger{CollectMessage};
    dvd_reader_t* Reader = DVDOpen2(&Messages, &Logger, QFile::encodeName(Folder).constData());
    if (Reader == nullptr) return {"DVDOpen failed on " + Folder};
    for (int Title_Set = 0; Title_Set <= Title_Sets; ++Title_Set) {
        ifo_handle_t* Ifo = ifoOpen(Reader, Title_Set);
        if (Ifo == nullptr)
            Messages << "ifoOpen failed for title set " + QString::number(Title_Set);
        else
            ifoClose(Ifo);
    }
    DVDClose(Reader);
    return Messages.filter("CHECK_VALUE") + Messages.filter("failed for title set");
}

void CopyFolder(const QString& From, const QString& To)
{
    QVERIFY(QDir().mkpath(To));
    for (const QString& Name : QDir(From).entryList(QDir::Files, QDir::Name))
        QVERIFY2(QFile::copy(From + "/" + Name, To + "/" + Name), qPrintable(Name));
}

}  // namespace

class TestSampleDisc : public QObject {
    Q_OBJECT

private slots:
    void brellocCorrectsTheSampleDisc()
    {
        // A copy, so that the sample stays as scripts/make-sample-dvd made it.
        QTemporaryDir Scratch;
        const QString Disc = Scratch.filePath("VIDEO_TS");
        CopyFolder(SAMPLE_DVD "/VIDEO_TS", Disc);
        const QString Original = SAMPLE_DVD "/original/menus/VIDEO_TS";
        const QStringList Ifos = QDir(Disc).entryList({"*.IFO"}, QDir::Files, QDir::Name);
        QCOMPARE(Ifos, (QStringList{"VIDEO_TS.IFO", "VTS_01_0.IFO"}));
        const int Title_Sets = static_cast<int>(Ifos.size()) - 1;

        // Before: wrong on purpose, yet readable.
        QCOMPARE(LoadVideoManager(Disc + "/VIDEO_TS.IFO").Last_Sector_of_VMG, 0u);
        QCOMPARE(LoadTitleSet(Disc + "/VTS_01_0.IFO").Last_Sector_of_VTS, 0u);
        const ProgramRun Before = Run("lsdvd", {Disc});
        QVERIFY2(Before.Exit_Code == 0, qPrintable(Before.Errors));
        QVERIFY2(TitlesListed(Before).size() == 2, qPrintable(Before.Output));
        QVERIFY(!DvdreadMessages(Disc, Title_Sets).isEmpty());
        QTemporaryDir Image;
        const QStringList Mastering{"-dvd-video", "-quiet", "-o", Image.filePath("disc.iso"), Scratch.path()};
        QVERIFY(Run("genisoimage", Mastering).Exit_Code != 0);

        std::vector<std::uint32_t> Corrected;
        for (const QString& Ifo : Ifos) {
            WindowHarness Window;
            Window.Open(Disc + "/" + Ifo);
            Window.Recompute();
            Window.Save();
            QVERIFY2(Window.Errors.isEmpty(), qPrintable(Window.Errors.join('\n')));
            QVERIFY2(Window.Messages.isEmpty(), qPrintable(Window.Messages.join('\n')));
            Corrected.push_back(Window.Form.L_Ricalcolato->text().mid(11).toUInt());
        }

        // After: every reader accepts it without complaint.
        const ProgramRun After = Run("lsdvd", {Disc});
        QVERIFY2(After.Exit_Code == 0, qPrintable(After.Errors));
        QCOMPARE(TitlesListed(After), TitlesListed(Before));
        QVERIFY2(!After.Errors.contains("CHECK_VALUE"), qPrintable(After.Errors));
        const QStringList Complaints = DvdreadMessages(Disc, Title_Sets);
        QVERIFY2(Complaints.isEmpty(), qPrintable(Complaints.join('\n')));
        const ProgramRun Master = Run("genisoimage", Mastering);
        QVERIFY2(Master.Exit_Code == 0, qPrintable(Master.Errors));

        QCOMPARE(LoadVideoManager(Disc + "/VIDEO_TS.IFO").Last_Sector_of_VMG, Corrected[0]);
        QCOMPARE(ReadFile(Disc + "/VIDEO_TS.BUP"), ReadFile(Disc + "/VIDEO_TS.IFO"));
        for (const char* Name : {"VTS_01_0.IFO", "VTS_01_0.BUP"})
            QVERIFY2(ReadFile(Disc + "/" + Name) == ReadFile(Original + "/" + Name), Name);
        QCOMPARE(FolderEntries(Disc), FolderEntries(Original));
    }
};

BRELLOC_TEST_MAIN(TestSampleDisc)
#include "TestSampleDisc.moc"
