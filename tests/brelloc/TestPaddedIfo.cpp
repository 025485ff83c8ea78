// Information files padded beyond their own last sector, as some authoring
// tools write them: zero sectors after the laid-out tables, up to where the
// menu VOB starts. Brelloc counts the padding in the IFO and its backup, and
// writes both back padded to the same size.
#include <QTemporaryDir>
#include <QTest>

#include "Fixtures.h"
#include "WindowHarness.h"

namespace {

constexpr qint64 Sectors(qint64 Count) { return Count * Sector_Size; }

// The Last_Sector_of_VTSI field of a title set's header, and a count of
// sectors far beyond what the file holds.
constexpr int Last_Sector_of_VTSI_Offset = 0x1C;
constexpr std::uint32_t Huge_Last_Sector = 0x7FFFFFFE;

// A set as an authoring tool lays it out: the IFO (Laid_Out sectors of tables,
// zero sectors up to File sectors), the menu VOB, the title VOB, the BUP.
struct AuthoredSet {
    std::uint32_t Laid_Out;
    std::uint32_t File;
    std::uint32_t Menu_Vob;
    std::uint32_t Title_Vob;

    std::uint32_t Menu_Start() const { return Menu_Vob == 0 ? 0 : File; }
    std::uint32_t Title_Start() const { return Title_Vob == 0 ? 0 : File + Menu_Vob; }
    std::uint32_t Last_Sector() const { return 2 * File + Menu_Vob + Title_Vob - 1; }
};

QByteArray PaddedTo(QByteArray File, std::uint32_t Sectors_in_File)
{
    File.append(QByteArray(Sectors(Sectors_in_File) - File.size(), '\0'));
    return File;
}

// The IFO of Set with a wrong stored last sector.
QByteArray AuthoredIfo(bool TitleSet, const AuthoredSet& Set, std::uint32_t Wrong_Last_Sector)
{
    if (TitleSet) {
        VTS Record = TitleSetRecord(Set.Laid_Out, Wrong_Last_Sector);
        Record.Start_Sector_of_Menu_VOBS = Set.Menu_Start();
        Record.Start_Sector_of_Title_VOBS = Set.Title_Start();
        return PaddedTo(WrittenFile(Record), Set.File);
    }
    VMG Record = VideoManagerRecord(Set.Laid_Out, Wrong_Last_Sector, "PADDED");
    Record.Start_Sector_of_Menu_VOBS = Set.Menu_Start();
    return PaddedTo(WrittenFile(Record), Set.File);
}

}  // namespace

Q_DECLARE_METATYPE(AuthoredSet)

class TestPaddedIfo : public QObject {
    Q_OBJECT

private slots:
    void keepsThePaddingOfTheIfoAndItsBackup_data()
    {
        QTest::addColumn<bool>("titleSet");
        QTest::addColumn<AuthoredSet>("set");

        QTest::newRow("video manager padded up to its menu VOB") << false << AuthoredSet{6, 80, 50, 0};
        QTest::newRow("video manager padded to 16 sectors, no menu VOB") << false << AuthoredSet{3, 16, 0, 0};
        QTest::newRow("video manager without padding") << false << AuthoredSet{6, 6, 50, 0};
        QTest::newRow("title set padded up to its menu VOB") << true << AuthoredSet{3, 16, 10, 100};
        QTest::newRow("title set padded, no menu VOB") << true << AuthoredSet{2, 32, 0, 100};
        QTest::newRow("title set without padding") << true << AuthoredSet{3, 3, 10, 100};
    }

    void keepsThePaddingOfTheIfoAndItsBackup()
    {
        QFETCH(bool, titleSet);
        QFETCH(AuthoredSet, set);
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath(titleSet ? "VTS_01_0.IFO" : "VIDEO_TS.IFO");
        const QString Backup = Folder.filePath(titleSet ? "VTS_01_0.BUP" : "VIDEO_TS.BUP");
        const QByteArray Old = AuthoredIfo(titleSet, set, 7);
        WriteFile(Ifo, Old);
        WriteFile(Backup, Old);
        if (set.Menu_Vob != 0)
            MakeFileOfSize(Folder.filePath(titleSet ? "VTS_01_0.VOB" : "VIDEO_TS.VOB"), Sectors(set.Menu_Vob));
        if (set.Title_Vob != 0) MakeFileOfSize(Folder.filePath("VTS_01_1.VOB"), Sectors(set.Title_Vob));

        WindowHarness Window;
        Window.Open(Ifo);
        QCOMPARE(Window.Form.FileSectors(), set.File);
        Window.Recompute();
        QCOMPARE(Window.Form.L_Ricalcolato->text(), "Corrected: " + QString::number(set.Last_Sector()));
        Window.Save();
        QVERIFY2(Window.Errors.isEmpty(), qPrintable(Window.Errors.join('\n')));

        // The rewritten IFO is the authoring tool's with the right last
        // sector: as long as before, the tables laid out as before, zero
        // bytes after them, the VOBs where the header says.
        const QByteArray Written = ReadFile(Ifo);
        QCOMPARE(Written.size(), Old.size());
        QCOMPARE(ReadFile(Backup), Written);
        const QByteArray Padding = Written.mid(Sectors(set.Laid_Out));
        QCOMPARE(Padding.count('\0'), Padding.size());
        if (titleSet) {
            const VTS Reloaded = LoadTitleSet(Ifo);
            QCOMPARE(Reloaded.Last_Sector_of_VTS, set.Last_Sector());
            QCOMPARE(Reloaded.Last_Sector_of_VTSI, set.Laid_Out - 1);
            QCOMPARE(Reloaded.Start_Sector_of_Menu_VOBS, set.Menu_Start());
            QCOMPARE(Reloaded.Start_Sector_of_Title_VOBS, set.Title_Start());
            QVERIFY(Reloaded.PTT_SRPT_OK);
        } else {
            const VMG Reloaded = LoadVideoManager(Ifo);
            QCOMPARE(Reloaded.Last_Sector_of_VMG, set.Last_Sector());
            QCOMPARE(Reloaded.Last_Sector_of_VMGI, set.Laid_Out - 1);
            QCOMPARE(Reloaded.Start_Sector_of_Menu_VOBS, set.Menu_Start());
            QVERIFY(Reloaded.TT_SRPT_OK);
        }

        // Opening the written file again gives the same count.
        Window.Open(Ifo);
        QCOMPARE(Window.Form.FileSectors(), set.File);
    }

    void aPartialSectorAfterThePaddingIsNotCounted()
    {
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath("VTS_01_0.IFO");
        WriteFile(Ifo, PaddedTo(TitleSetFile(3, 7), 16) + QByteArray(100, '\0'));

        WindowHarness Window;
        Window.Open(Ifo);
        QCOMPARE(Window.Form.FileSectors(), 16u);
        Window.Recompute();
        Window.Save();
        QVERIFY2(Window.Errors.isEmpty(), qPrintable(Window.Errors.join('\n')));
        QCOMPARE(ReadFile(Ifo).size(), Sectors(16));
        QCOMPARE(LoadTitleSet(Ifo).Last_Sector_of_VTS, 31u);
    }

    void aHeaderThatStatesMoreSectorsThanTheFilePadsNothing()
    {
        // The count follows the header, as it always did; the write does not
        // grow the file towards a size that only the header claims.
        QTemporaryDir Folder;
        const QString Ifo = Folder.filePath("VTS_01_0.IFO");
        QByteArray File = TitleSetFile(16, 7);
        const QByteArray Huge{"\x7F\xFF\xFF\xFE", 4};
        File.replace(Last_Sector_of_VTSI_Offset, Huge.size(), Huge);
        WriteFile(Ifo, File);

        WindowHarness Window;
        Window.Open(Ifo);
        QCOMPARE(Window.Form.FileSectors(), Huge_Last_Sector + 1);
        Window.Recompute();
        QCOMPARE(Window.Form.TitleSet().Last_Sector_of_VTS, 2 * (Huge_Last_Sector + 1) - 1);
        Window.Save();
        QVERIFY2(Window.Errors.isEmpty(), qPrintable(Window.Errors.join('\n')));
        QCOMPARE(ReadFile(Ifo).size(), Sectors(16));
        QCOMPARE(LoadTitleSet(Ifo).Last_Sector_of_VTSI, 15u);
    }
};

BRELLOC_TEST_MAIN(TestPaddedIfo)
#include "TestPaddedIfo.moc"
