// korvalin-souhrn (and korvalin's answers on the terminal) as the shell runs it: file names given as bytes (not UTF-8, beginning with
// "-", long), outputs spelled in several ways before they exist, a standard output that
// cannot be written, and outputs the user may not write. The real program, in a scratch
// folder that is its working folder; every other file stays as it was.
#include "pdftools.h"

#include "core/files/textsoubor.h"

#include <QImage>
#include <QStandardPaths>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace korvalin;

namespace {

namespace fs = std::filesystem;

enum class Vystup { Soubor, Plny, Zavreny };  // standard output: a file, /dev/full, closed

struct Beh {
    int code = -1;  // -1: ended by a signal or did not end
    std::string out, err;
};

std::string precti(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs program with args as they are (bytes), in cwd; as the user nobody through
// setpriv when given.
Beh spust(const std::string& program, const std::vector<std::string>& args, Vystup vystup, const fs::path& cwd,
          const fs::path& io, const std::string& setpriv = {}) {
    std::vector<std::string> all;
    if (!setpriv.empty()) all = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Opened before the fork, so the child only places them (and nobody may write them).
    const int out = vystup == Vystup::Plny ? ::open("/dev/full", O_WRONLY)
                                           : ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(120);
        if (vystup == Vystup::Zavreny)
            ::close(1);
        else
            ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    ::close(out);
    ::close(err);
    Beh r;
    int status = 0;
    const auto konec = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > konec) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "did not end";
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = vystup == Vystup::Soubor ? precti(io / "out") : std::string();
    r.err = precti(io / "err");
    return r;
}

void zapis(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

const std::string Latin2Mapa = "map\xe9";  // "mapé" as an old Windows disk names it
const std::string Latin2Trasa = "tras\xe9.mpt";
const std::string Dlouhe243 = std::string(239, 'n') + ".mpt";
const std::string Dlouhe255 = std::string(251, 'n') + ".mpt";
const std::string Dlouhe256 = std::string(252, 'n') + ".mpt";

struct Pripad {
    std::vector<std::string> args;  // "{d}": the scratch folder, which is also the working folder
    Vystup vystup;
    int code;
    std::vector<std::string> vznikne;  // the outputs written; nothing else changes
    const char* hlaseni;               // on standard error
    std::vector<std::string> vypis;    // on standard output
    bool nobody = false;               // run as an ordinary user
    bool okno = false;                 // the window's program, korvalin, instead
};

const Pripad Pripady[] = {
    // Two outputs that are one file, by any spelling, before either exists.
    {{"--pdf", "a.pdf", "--prehled", "./a.pdf", "mapa.png", "trasa.mpt"}, Vystup::Soubor, 2, {}, "jsou týž soubor", {}},
    {{"--pdf", "a.pdf", "--prehled", "{d}/a.pdf", "mapa.png", "trasa.mpt"}, Vystup::Soubor, 2, {}, "jsou týž soubor", {}},
    {{"--pdf", "a.pdf", "--prehled", "x/../a.pdf", "mapa.png", "trasa.mpt"}, Vystup::Soubor, 2, {}, "jsou týž soubor",
     {}},
    {{"--pdf", "./slozka/../a.pdf", "--prehled", "{d}//a.pdf", "mapa.png", "trasa.mpt"}, Vystup::Soubor, 2, {},
     "jsou týž soubor", {}},
    {{"--nejlevnejsi", "./trasa.mpt", "mapa.png", "{d}/trasa.mpt"}, Vystup::Soubor, 2, {}, "týž soubor jako vstup", {}},
    // Any name the system allows is written; one it does not is status 1 with nothing left.
    {{"--nejlevnejsi", Dlouhe243, "mapa.png", "trasa.mpt"}, Vystup::Soubor, 0, {Dlouhe243}, "", {"Celková cena"}},
    {{"--nejlevnejsi", Dlouhe255, "mapa.png", "trasa.mpt"}, Vystup::Soubor, 0, {Dlouhe255}, "", {"Celková cena"}},
    {{"--nejlevnejsi", Dlouhe256, "mapa.png", "trasa.mpt"}, Vystup::Soubor, 1, {}, "nelze zapsat", {}},
    // A standard output that cannot be written is a failure, whatever the command.
    {{"--csv", "mapa.png", "trasa.mpt"}, Vystup::Plny, 1, {}, "standardní výstup: na disku není místo", {}},
    {{"--csv", "mapa.png", "trasa.mpt"}, Vystup::Zavreny, 1, {}, "standardní výstup: výstup je zavřený", {}},
    {{"--help"}, Vystup::Plny, 1, {}, "standardní výstup", {}},
    {{"--pdf", "z.pdf", "mapa.png", "trasa.mpt"}, Vystup::Zavreny, 1, {"z.pdf"}, "standardní výstup", {}},
    {{"--nejlevnejsi", "nova.mpt", "mapa.png", "trasa.mpt"}, Vystup::Plny, 1, {"nova.mpt"}, "standardní výstup", {}},
    {{"--help"}, Vystup::Plny, 1, {}, "standardní výstup", {}, false, true},
    {{"--version"}, Vystup::Zavreny, 1, {}, "standardní výstup", {}, false, true},
    {{"--version"}, Vystup::Soubor, 0, {}, "", {"Korvalin "}, false, true},
    // Names that are not UTF-8 are read by their bytes and shown with them escaped.
    {{Latin2Mapa + ".png", "trasa.mpt"}, Vystup::Soubor, 0, {}, "", {"Trasa: trasa.mpt"}},
    {{"--csv", "mapa.png", Latin2Trasa}, Vystup::Soubor, 0, {}, "", {"tras\\xE9.mpt,celkem,"}},
    {{"--pdf", "z.pdf", "--prehled", "p.pdf", Latin2Mapa + ".png", Latin2Trasa}, Vystup::Soubor, 0, {"p.pdf", "z.pdf"},
     "", {"Trasa: tras\\xE9.mpt"}},
    {{"--nejlevnejsi", "nov\xe9.mpt", Latin2Mapa + ".png", "trasa.mpt"}, Vystup::Soubor, 0, {"nov\xe9.mpt"}, "",
     {"Trasa: nov\\xE9.mpt"}},
    {{"--prehled", "p\xe9.pdf", "mapa.png", "trasa.mpt"}, Vystup::Soubor, 2, {}, "„p\\xE9.pdf“", {}},
    {{"map\xe9" "chybi.png"}, Vystup::Soubor, 1, {}, "„map\\xE9chybi.png“ neexistuje", {}},
    {{"--citlivost", "CENAREKY", "mapa.png", "chyb\xed.mpt"}, Vystup::Soubor, 1, {}, "„chyb\\xED.mpt“ neexistuje", {}},
    // File names that Qt would take for its options are the user's files.
    {{"--csv", "--prehled", "p.pdf", "--", "mapa.png", "-reverse", "-session"}, Vystup::Soubor, 0, {"p.pdf"}, "",
     {"-reverse,celkem,", "-session,celkem,"}},
    {{"--csv", "--", "mapa.png", "-platform", "trasa.mpt"}, Vystup::Soubor, 0, {}, "",
     {"-platform,celkem,", "trasa.mpt,celkem,"}},
    {{"--pdf", "z.pdf", "--", "mapa.png", "-style", "trasa.mpt"}, Vystup::Soubor, 0, {"z.pdf"}, "",
     {"Trasa: -style", "Trasa: trasa.mpt"}},
    // An output that exists and the user may not write is refused before anything is computed.
    {{"--nejlevnejsi", "ro/prot.mpt", "ro/mapa.png", "ro/trasa.mpt"}, Vystup::Soubor, 1, {}, "nelze přepsat", {}, true},
    {{"--pdf", "ro/zprava.pdf", "ro/mapa.png", "ro/trasa.mpt"}, Vystup::Soubor, 1, {}, "nelze přepsat", {}, true},
    {{"--nejlevnejsi", "ro/nova.mpt", "ro/mapa.png", "ro/trasa.mpt"}, Vystup::Soubor, 0, {"ro/nova.mpt"}, "",
     {"Celková cena"}, true},
};

struct SouhrnProstredi : ::testing::Test {
    QTemporaryDir tmp, io;
    fs::path d{tmp.path().toStdString()};

    void SetUp() override {
        QImage mapa(200, 150, QImage::Format_RGB32);
        mapa.fill(Qt::white);
        ASSERT_TRUE(mapa.save(QString::fromStdString((d / "mapa.png").string())));
        const std::string mpo = "m, 100000\r\nd, 254\r\nP, 80, 40, 120, 110, 0, hranice\r\n";
        const std::string trasa = "S, 10, 75\r\nF, 190, 75\r\nU, 190, 75, rovně\r\n";
        const std::string oklika = "S, 10, 75\r\nF, 190, 75\r\nU, 100, 140, \r\nU, 190, 75, \r\n";
        zapis(d / "mapa.mpo", mpo);
        zapis(d / "trasa.mpt", trasa);
        for (const char* qt : {"-reverse", "-session", "-platform", "-style"}) zapis(d / qt, oklika);
        fs::copy_file(d / "mapa.png", d / (Latin2Mapa + ".png"));
        zapis(d / (Latin2Mapa + ".mpo"), mpo);
        zapis(d / Latin2Trasa, oklika);
        fs::create_directories(d / "slozka");
        // Owned by an ordinary user who may write the folder but not the two files in it.
        fs::create_directories(d / "ro");
        for (const char* f : {"mapa.png", "mapa.mpo", "trasa.mpt"}) fs::copy_file(d / f, d / "ro" / f);
        zapis(d / "ro/prot.mpt", "S, 1, 1\r\n");
        zapis(d / "ro/zprava.pdf", "%PDF-1.4 dřívější zpráva");
        if (::geteuid() == 0) {
            for (const char* f : {"", "mapa.png", "mapa.mpo", "trasa.mpt", "prot.mpt", "zprava.pdf"})
                ASSERT_EQ(::chown((d / "ro" / f).c_str(), 65534, 65534), 0);
            fs::permissions(d, fs::perms(0755));
        }
        fs::permissions(d / "ro/prot.mpt", fs::perms(0444));
        fs::permissions(d / "ro/zprava.pdf", fs::perms(0444));
    }

    // QTemporaryDir cannot remove the names that are not UTF-8.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(d, ec);
    }

    void runCases(bool nobody, const std::string& setpriv) {
        const auto pred = filesUnder(d);
        for (const Pripad& c : Pripady) {
            if (c.nobody != nobody) continue;
            std::vector<std::string> args;
            std::string popis;
            for (std::string a : c.args) {
                if (a.rfind("{d}", 0) == 0) a = d.string() + a.substr(3);
                popis += shownName(a) + ' ';
                args.push_back(a);
            }
            popis += c.vystup == Vystup::Plny ? "> /dev/full" : c.vystup == Vystup::Zavreny ? ">&-" : "";
            const Beh r = spust(c.okno ? KORVALIN_PROGRAM : KORVALIN_SOUHRN, args, c.vystup, d, io.path().toStdString(),
                                setpriv);
            EXPECT_EQ(r.code, c.code) << popis << '\n' << r.err;
            EXPECT_NE(r.err.find(c.hlaseni), std::string::npos) << popis << '\n' << r.err;
            for (const std::string& v : c.vypis) EXPECT_NE(r.out.find(v), std::string::npos) << popis << '\n' << r.out;
            auto po = filesUnder(d);
            for (const std::string& v : c.vznikne) {
                EXPECT_EQ(po.erase(v), 1u) << popis << ": " << shownName(v) << " not written";
                // Whole, also when standard output was closed (its descriptor is no file's).
                if (v.ends_with(".pdf")) expectQpdfCheck(QString::fromStdString((d / v).string()));
                fs::remove(d / v);
            }
            EXPECT_EQ(po, pred) << popis;
        }
    }
};

}  // namespace

TEST_F(SouhrnProstredi, NamesOutputsAndStandardOutputAsTheShellGivesThem) { runCases(false, {}); }

// Root may write any file, so the refusal is shown as an ordinary user.
TEST_F(SouhrnProstredi, OutputsTheUserMayNotWriteAreRefusedBeforeComputing) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv to run as the user nobody";
    // A build folder under a private home is out of nobody's reach.
    if (spust(KORVALIN_SOUHRN, {"--help"}, Vystup::Soubor, d, io.path().toStdString(), setpriv.toStdString()).code != 0)
        GTEST_SKIP() << "the user nobody cannot run " << KORVALIN_SOUHRN;
    runCases(true, setpriv.toStdString());
}
