// Step 3, B_SaveClick: the IFO and its backup written through the library,
// each replaced atomically, the backup matched without regard to case.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "Fixtures.h"
#include "WindowHarness.h"

namespace {

// A title set IFO of 16 sectors, its backup of the same size, and one VOB of 40 sectors.
constexpr std::uint32_t Ifo_Sectors = 16;
constexpr std::uint32_t Vob_Sectors = 40;
// 2 × 16 + 40 − 1 = 71, the index of the last sector once the IFO, the VOB and the backup are
// counted.
constexpr std::uint32_t Corrected = 2 * Ifo_Sectors + Vob_Sectors - 1;

// Lowers the largest file this process may write, for as long as it lives;
// writing past it fails with EFBIG, whoever the user is.
class FileSizeLimit {
public:
    // Ignores SIGXFSZ before lowering the limit, so an oversized write returns an error instead of
    // killing the test process. Only the soft limit changes, which keeps the saved value
    // restorable.
    explicit FileSizeLimit(rlim_t Bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit Lower = Saved;
        Lower.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Lower);
    }
    // Restores the limit before the old handler, so no write can exceed a lowered limit while the
    // default action is back in place.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        ::signal(SIGXFSZ, OldHandler);
    }
    // Copying is deleted because two copies would each restore the saved limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit Saved{};
    sighandler_t OldHandler = SIG_DFL;
};

}  // namespace

// Each test builds library-written files in a temporary folder, drives open, recompute and save
// through WindowHarness, and checks the files and folder listing afterwards.
class TestWriteCommand : public QObject {
    Q_OBJECT

private slots:
    // existingBackup is the backup placed before saving, empty meaning none. writtenBackup is the
    // only backup name expected afterwards.
    void writesTheIfoAndItsBackup_data()
    {
        QTest::addColumn<bool>("titleSet");
        QTest::addColumn<QString>("ifoName");
        QTest::addColumn<QString>("vobName");
        QTest::addColumn<QString>("existingBackup");
        QTest::addColumn<QString>("writtenBackup");

        QTest::newRow("title set as on a disc") << true << "VTS_01_0.IFO" << "VTS_01_1.VOB" << "VTS_01_0.BUP"
                                                << "VTS_01_0.BUP";
        QTest::newRow("title set, upper case, no backup")
            << true << "VTS_01_0.IFO" << "VTS_01_1.VOB" << "" << "VTS_01_0.BUP";
        QTest::newRow("title set, lower case, no backup")
            << true << "vts_01_0.ifo" << "vts_01_1.vob" << "" << "vts_01_0.bup";
        // The upper-case backup already there must be rewritten in place, not joined by a
        // lower-case one.
        QTest::newRow("title set, lower-case IFO beside an upper-case backup")
            << true << "vts_01_0.ifo" << "VTS_01_1.VOB" << "VTS_01_0.BUP" << "VTS_01_0.BUP";
        QTest::newRow("video manager as on a disc")
            << false << "VIDEO_TS.IFO" << "VIDEO_TS.VOB" << "VIDEO_TS.BUP" << "VIDEO_TS.BUP";
        QTest::newRow("video manager, lower case, no backup")
            << false << "video_ts.ifo" << "video_ts.vob" << "" << "video_ts.bup";
    }

    void writesTheIfoAndItsBackup()
    {
        QFETCH(bool, titleSet);
        QFETCH(QString, ifoName);
        QFETCH(QString, vobName);
        QFETCH(QString, existingBackup);
        QFETCH(QString, writtenBackup);
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath(ifoName);
        // The stored last sector is 7, which is wrong, so the save must change the bytes.
        const QByteArray Old = titleSet ? TitleSetFile(Ifo_Sectors, 7) : VideoManagerFile(Ifo_Sectors, 7);
        WriteFile(Ifo, Old);
        if (!existingBackup.isEmpty()) WriteFile(Folder.filePath(existingBackup), Old);
        // Only the VOB's size matters to the count, so a sparse file is enough.
        MakeFileOfSize(Folder.filePath(vobName), Sectors(Vob_Sectors));
        QStringList Expected{ifoName, vobName, writtenBackup};
        // Sorted so it can be compared with the name-ordered folder listing.
        Expected.sort();

        WindowHarness Window;
        Window.Open(Ifo);
        Window.Recompute();
        Window.Save();
        QVERIFY2(Window.Errors.isEmpty(), qPrintable(Window.Errors.join('\n')));

        // No second backup, no temporary file left behind.
        QCOMPARE(FolderEntries(Folder.path()), Expected);
        const QByteArray Written = ReadFile(Ifo);
        QCOMPARE(ReadFile(Folder.filePath(writtenBackup)), Written);
        QVERIFY(Written != Old);
        QCOMPARE(Written.size() % Sector_Size, 0);
        // One less than the file's sector count, for example 32768 bytes gives 15.
        const std::uint32_t Last_Sector_of_IFO = static_cast<std::uint32_t>(Written.size() / Sector_Size - 1);
        if (titleSet) {
            const VTS Reloaded = LoadTitleSet(Ifo);
            QCOMPARE(Reloaded.Last_Sector_of_VTS, Corrected);
            QCOMPARE(Reloaded.Last_Sector_of_VTSI, Last_Sector_of_IFO);
            // Every table must still load after the rewrite, not only the header fields.
            for (bool Flag : {Reloaded.PTT_SRPT_OK, Reloaded.PGCIT_OK, Reloaded.VTSM_PGCI_UT_OK, Reloaded.TMAPT_OK,
                              Reloaded.VTSM_C_ADT_OK, Reloaded.VTSM_VOBU_ADMAP_OK, Reloaded.VTS_C_ADT_OK,
                              Reloaded.VTS_VOBU_ADMAP_OK})
                QVERIFY(Flag);
            // The part table must come back exactly as the window held it.
            QVERIFY(Reloaded.PTT_SRPT == Window.Form.TitleSet().PTT_SRPT);
        } else {
            const VMG Reloaded = LoadVideoManager(Ifo);
            QCOMPARE(Reloaded.Last_Sector_of_VMG, Corrected);
            QCOMPARE(Reloaded.Last_Sector_of_VMGI, Last_Sector_of_IFO);
            for (bool Flag : {Reloaded.TT_SRPT_OK, Reloaded.VMGM_PGCI_UT_OK, Reloaded.PTL_MAIT_OK,
                              Reloaded.VTS_ATRT_OK, Reloaded.TXTDT_MGI_OK, Reloaded.VMGM_C_ADT_OK,
                              Reloaded.VMGM_VOBU_ADMAP_OK})
                QVERIFY(Flag);
            QVERIFY(Reloaded.VMG_TT_SRPT == Window.Form.VideoManager().VMG_TT_SRPT);
        }

        // Writing again gives the same bytes.
        QVERIFY(Window.Form.B_Save->isEnabled());
        // The second save runs on the same window state, so identical bytes and an unchanged
        // listing show that it is repeatable and leaves no extra files.
        Window.Save();
        QCOMPARE(ReadFile(Ifo), Written);
        QCOMPARE(FolderEntries(Folder.path()), Expected);
    }

    // The limit stops the new IFO part way through writing, and the test checks that the old IFO,
    // its backup and the folder contents all stay as they were.
    void failedSaveLeavesTheOldFilesWhole()
    {
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath("VTS_01_0.IFO");
        const QString Backup = Folder.filePath("VTS_01_0.BUP");
        const QByteArray Old = TitleSetFile(Ifo_Sectors, 7);
        WriteFile(Ifo, Old);
        WriteFile(Backup, Old);
        MakeFileOfSize(Folder.filePath("VTS_01_1.VOB"), Sectors(Vob_Sectors));
        const QStringList Entries = FolderEntries(Folder.path());
        WindowHarness Window;
        Window.Open(Ifo);
        Window.Recompute();

        {
            // The new IFO is as long as the old one; only half of it fits.
            FileSizeLimit Limit(static_cast<rlim_t>(Old.size() / 2));
            // Saved inside the block, so the limit is lifted again before the checks and the
            // second save.
            Window.Save();
        }
        // One error, naming the IFO, since the write fails on it.
        QCOMPARE(Window.Errors.size(), 1);
        QVERIFY2(Window.Errors[0].contains(Ifo), qPrintable(Window.Errors[0]));
        QCOMPARE(ReadFile(Ifo), Old);
        QCOMPARE(ReadFile(Backup), Old);
        // An unchanged listing means no partly written temporary file was left behind.
        QCOMPARE(FolderEntries(Folder.path()), Entries);

        // The window stays usable: once the files fit, the save succeeds.
        Window.Save();
        // Errors keeps the failed save's entry, so a count still of 1 means this save added none.
        QCOMPARE(Window.Errors.size(), 1);
        // 71 again, the same count as in the data-driven test.
        QCOMPARE(LoadTitleSet(Ifo).Last_Sector_of_VTS, Corrected);
        QCOMPARE(ReadFile(Backup), ReadFile(Ifo));
    }

    // Reading a file that is not an IFO must not let its predecessor's record be saved under
    // either name.
    void writesNothingAfterAFileThatIsNotAnIfo()
    {
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath("VTS_01_0.IFO");
        const QByteArray Old = TitleSetFile(Ifo_Sectors, 7);
        WriteFile(Ifo, Old);
        const QString Other = Folder.filePath("VTS_02_0.IFO");
        const QByteArray Text = "not an information file";
        WriteFile(Other, Text);
        const QStringList Entries = FolderEntries(Folder.path());
        WindowHarness Window;
        Window.Open(Ifo);
        Window.Recompute();
        Window.Open(Other);
        Window.Recompute();   // enables writing whatever the type
        // Cleared so that only the save's own message is compared.
        Window.Messages.clear();

        Window.Save();
        QCOMPARE(Window.Messages, QStringList{"Not a IFO file: nothing was written."});
        QVERIFY(Window.Errors.isEmpty());
        QCOMPARE(ReadFile(Other), Text);
        QCOMPARE(ReadFile(Ifo), Old);
        QCOMPARE(FolderEntries(Folder.path()), Entries);
    }

    void writesNothingBeforeAnyFileWasRead()
    {
        // Recompute before any open counts the current folder and enables
        // writing; there is still no file to write.
        QTemporaryDir Folder;
        // The working directory is restored before the checks at 747, so it points back to a
        // lasting folder whatever those checks find.
        const QString Previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Folder.path()));
        WindowHarness Window;
        Window.Recompute();
        QVERIFY(Window.Form.B_Save->isEnabled());
        Window.Save();
        QDir::setCurrent(Previous);
        QCOMPARE(Window.Messages, QStringList{"No IFO file has been read: nothing was written."});
        QVERIFY(Window.Errors.isEmpty());
        // An empty listing shows that nothing was created in the counted folder.
        QCOMPARE(FolderEntries(Folder.path()), QStringList{});
    }

    void writesNothingAfterAFileThatCouldNotBeRead_data()
    {
        QTest::addColumn<QByteArray>("unreadable");   // empty: no such file
        // A 2-sector title set whose part table starts at sector 1, byte 2048.
        QByteArray Damaged = TitleSetFile(2, 5);
        // A part-of-title table claiming 65535 titles in two sectors: the
        // library refuses it part way through the record.
        Damaged[2048] = char(0xFF);
        Damaged[2049] = char(0xFF);
        QTest::newRow("a file that does not exist") << QByteArray();
        QTest::newRow("a damaged file the library refuses") << Damaged;
    }

    void writesNothingAfterAFileThatCouldNotBeRead()
    {
        // The record still holds the title set read before, or part of the
        // damaged file; writing it would put another set's tables, or half a
        // record, under the new name.
        QFETCH(QByteArray, unreadable);
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath("VTS_01_0.IFO");
        const QByteArray Old = TitleSetFile(Ifo_Sectors, 7);
        WriteFile(Ifo, Old);
        const QString Other = Folder.filePath("VTS_02_0.IFO");
        if (!unreadable.isEmpty()) WriteFile(Other, unreadable);
        const QStringList Entries = FolderEntries(Folder.path());
        WindowHarness Window;
        Window.Open(Ifo);
        Window.Recompute();
        Window.Open(Other);
        // The failed open reports exactly one error.
        QCOMPARE(Window.Errors.size(), 1);
        Window.Recompute();   // enables writing whatever was read
        Window.Messages.clear();

        Window.Save();
        // The message names the file that failed, not the title set still held in the record.
        QCOMPARE(Window.Messages, QStringList{Other + " could not be read: nothing was written."});
        QCOMPARE(Window.Errors.size(), 1);
        QCOMPARE(FolderEntries(Folder.path()), Entries);
        QCOMPARE(ReadFile(Ifo), Old);
        if (!unreadable.isEmpty()) QCOMPARE(ReadFile(Other), unreadable);

        // A file read whole afterwards is written as usual.
        Window.Open(Ifo);
        Window.Recompute();
        Window.Save();
        // This folder has no VOB and no backup before the save, so the count is 2 × 16 − 1 = 31.
        QCOMPARE(LoadTitleSet(Ifo).Last_Sector_of_VTS, 2 * Ifo_Sectors - 1);
    }

private:
    // Bytes in Count sectors, for example 40 sectors is 81920 bytes.
    static qint64 Sectors(qint64 Count) { return Count * Sector_Size; }
};

BRELLOC_TEST_MAIN(TestWriteCommand)
#include "TestWriteCommand.moc"
