// korvalin-souhrn never writes over its inputs, reports an output not written, and ends
// every command with the same statuses: the real program, run on files of a scratch folder.
#include "pdftools.h"

#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace korvalin;

namespace {

namespace fs = std::filesystem;

void zapis(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

struct SouhrnVystupy : ::testing::Test {
    QTemporaryDir tmp;
    fs::path d{tmp.path().toStdString()};

    void SetUp() override {
        const std::string mpo = "m, 100000\r\nd, 254\r\nP, 80, 40, 120, 110, 0, hranice\r\n";
        QImage mapa(200, 150, QImage::Format_RGB32);
        mapa.fill(Qt::white);
        fs::create_directories(d / "problemy");
        for (const char* slozka : {"", "problemy"})
            ASSERT_TRUE(mapa.save(QString::fromStdString((d / slozka / "mapa.png").string())));
        zapis(d / "mapa.mpo", mpo);
        // Refused records and no DPI: status 3 for every command.
        zapis(d / "problemy/mapa.mpo", "m, 100000\r\nT, 0, 0, 5000, 10, 3, 0, \r\n");
        zapis(d / "trasa.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 190, 75, rovně\r\n");
        zapis(d / "oklika.mpt", "S, 10, 75\r\nF, 190, 75\r\nU, 100, 140, \r\nU, 190, 75, \r\n");
        zapis(d / "bezstartu.mpt", "F, 190, 75\r\nU, 190, 75, x\r\n");
        zapis(d / "vadna.mpt", std::string("S, 10, 75\0", 10));
        zapis(d / "obet.txt", "cizí soubor");
        zapis(d / "slozka/uvnitr.txt", "x");
        fs::create_hard_link(d / "trasa.mpt", d / "tvrda.mpt");
        // Where the output's temporary file was once made: a symlink planted to a victim.
        fs::create_symlink(d / "obet.txt", d / "nova.mpt.tmp");
        ASSERT_EQ(::mkfifo((d / "roura").c_str(), 0600), 0);
    }
};

}  // namespace

TEST_F(SouhrnVystupy, OutputsNeverReplaceInputsAndEveryCommandHasTheSameStatuses) {
    const struct {
        std::vector<std::string> args;  // {d}: the scratch folder
        int code;
        std::vector<std::string> vznikne;  // the outputs written; nothing else changes
        const char* hlaseni;               // on standard error
    } cases[] = {
        // An output that is an input, however spelled, is refused before anything is computed.
        {{"--nejlevnejsi", "{d}/trasa.mpt", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {}, "týž soubor jako vstup"},
        {{"--nejlevnejsi", "{d}/slozka/../mapa.mpo", "{d}/mapa.png", "--start", "10,10", "--cil", "150,100"}, 2, {},
         "týž soubor jako vstup"},
        {{"--pdf", "{d}/mapa.png", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {}, "týž soubor jako vstup"},
        {{"--prehled", "{d}/tvrda.mpt", "{d}/mapa.png", "{d}/oklika.mpt", "{d}/trasa.mpt"}, 2, {}, "týž soubor"},
        {{"--pdf", "{d}/z.pdf", "--prehled", "{d}/slozka/../z.pdf", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {},
         "jsou týž soubor"},
        // A folder, a FIFO or a device is no output; a file that cannot be made is status 1.
        {{"--nejlevnejsi", "{d}/slozka", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {}, "je složka"},
        {{"--nejlevnejsi", "{d}/roura", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {}, "není obyčejný soubor"},
        {{"--prehled", "/dev/null", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {}, "není obyčejný soubor"},
        {{"--nejlevnejsi", "{d}/chybi/nova.mpt", "{d}/mapa.png", "{d}/trasa.mpt"}, 1, {}, "nelze zapsat"},
        {{"--nejlevnejsi", "{d}/nova.mpt", "--pdf", "{d}/z.pdf", "{d}/mapa.png", "{d}/trasa.mpt"}, 2, {},
         "nelze spojit"},
        {{"--nejlevnejsi", "{d}/nova.mpt", "{d}/mapa.png", "{d}/trasa.mpt"}, 0, {"nova.mpt"}, ""},
        // Inputs that are not regular files are refused before they are opened.
        {{"{d}/roura", "{d}/trasa.mpt"}, 1, {}, "není to obyčejný soubor"},
        {{"--csv", "{d}/mapa.png", "{d}/roura"}, 1, {}, "není to obyčejný soubor"},
        // Refused records and a missing DPI: 3, whatever the command.
        {{"{d}/problemy/mapa.png", "{d}/trasa.mpt"}, 3, {}, "chybí DPI"},
        {{"--nejlevnejsi", "{d}/nova.mpt", "{d}/problemy/mapa.png", "{d}/trasa.mpt"}, 3, {"nova.mpt"}, "chybí DPI"},
        {{"--prehled", "{d}/p.pdf", "--bez-nejlevnejsi", "{d}/problemy/mapa.png", "{d}/trasa.mpt"}, 3, {"p.pdf"},
         "odmítnuto záznamů: 1"},
        // A route without a start is left out of the reports too; the student's route is no
        // other file's.
        {{"--prehled", "{d}/p.pdf", "--bez-nejlevnejsi", "{d}/mapa.png", "{d}/trasa.mpt", "{d}/bezstartu.mpt"}, 3,
         {"p.pdf"}, "bezstartu.mpt“: trasa nemá platný počáteční bod"},
        {{"--pdf", "{d}/z.pdf", "{d}/mapa.png", "{d}/trasa.mpt", "{d}/bezstartu.mpt", "{d}/oklika.mpt"}, 3, {"z.pdf"},
         "bezstartu.mpt“: trasa nemá platný počáteční bod"},
        {{"--pdf", "{d}/z.pdf", "{d}/mapa.png", "{d}/bezstartu.mpt", "{d}/trasa.mpt"}, 1, {}, "trasa studenta"},
        {{"--pdf", "{d}/z.pdf", "{d}/mapa.png", "{d}/vadna.mpt", "{d}/trasa.mpt"}, 1, {}, "trasa studenta"},
    };
    const auto pred = filesUnder(d);
    for (const auto& c : cases) {
        QStringList args;
        for (std::string a : c.args) {
            if (a.rfind("{d}", 0) == 0) a = d.string() + a.substr(3);
            args << QString::fromStdString(a);
        }
        const std::string popis = args.join(' ').toStdString();
        const ToolRun r = run(QStringLiteral(KORVALIN_SOUHRN), args);
        EXPECT_EQ(r.code, c.code) << popis << '\n' << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.hlaseni))) << popis << '\n' << r.err.toStdString();
        auto po = filesUnder(d);
        for (const std::string& v : c.vznikne) {
            EXPECT_EQ(po.erase(v), 1u) << popis << ": " << v << " not written";
            fs::remove(d / v);
        }
        EXPECT_EQ(po, pred) << popis;
        EXPECT_TRUE(fs::is_symlink(d / "nova.mpt.tmp")) << popis;
        EXPECT_TRUE(fs::is_fifo(d / "roura")) << popis;
    }
}

// The reports leave out what the summary leaves out, and keep each file's letter.
TEST_F(SouhrnVystupy, ReportsKeepTheLettersOfTheFilesAndLeaveOutRoutesWithoutAStart) {
    const QString mapa = QString::fromStdString((d / "mapa.png").string());
    auto cesta = [&](const char* name) { return QString::fromStdString((d / name).string()); };
    const ToolRun r = run(QStringLiteral(KORVALIN_SOUHRN),
                          {"--pdf", cesta("z.pdf"), "--prehled", cesta("p.pdf"), "--bez-nejlevnejsi", mapa,
                           cesta("trasa.mpt"), cesta("bezstartu.mpt"), cesta("oklika.mpt")});
    ASSERT_EQ(r.code, 3) << r.err.toStdString();
    const QString zprava = pdfLines(cesta("z.pdf"), 1).join('\n');
    EXPECT_TRUE(zprava.contains(QStringLiteral("A – trasa studenta (trasa.mpt)"))) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains(QStringLiteral("C – verze trasy (oklika.mpt)"))) << zprava.toStdString();
    EXPECT_FALSE(zprava.contains(QStringLiteral("bezstartu"))) << zprava.toStdString();
    const QString prehled = pdfLines(cesta("p.pdf")).join('\n');
    EXPECT_TRUE(prehled.contains(QStringLiteral("oklika.mpt"))) << prehled.toStdString();
    EXPECT_FALSE(prehled.contains(QStringLiteral("bezstartu"))) << prehled.toStdString();
}
