// korvalin-mapgen OUTDIR: draws the sample topographic map (mapa.png) and writes its
// criteria file (mapa.mpo) and a sample route (trasa.mpt) with the project's own writers.
// Everything is fixed or comes from a seeded generator, so a run repeats byte for byte
// on the same fonts.
#include "core/files/kriteria.h"
#include "core/files/textsoubor.h"
#include "core/files/trasasoubor.h"
#include "core/model/notifier.h"
#include "core/model/state.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using korvalin::TPoint;

// The coordinates in the tables below are pixels of this picture, and writeProject gives the price
// map the same size, so drawing and records line up.
constexpr int W = 1600;
constexpr int H = 1200;

// A small deterministic generator (the standard distributions differ between libraries).
struct Lcg {
    // Unsigned overflow wraps modulo 2^64, and the recurrence relies on that as its modulus.
    uint64_t s;
    // Keeps the upper 53 bits of the new state, as many as a double holds exactly, so the result
    // is at least 0 and stays below 1.
    double next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(s >> 11) / double(1ULL << 53);
    }
    double in(double a, double b) { return a + (b - a) * next(); }
};

// A Gaussian bump: centre and sigma in pixels, height in metres added at the centre.
struct Hill { double x, y, sigma, height; };
const Hill kHills[] = {
    {1150, 250, 210, 560}, {350, 900, 170, 420}, {890, 700, 110, 260},
    {1400, 900, 150, 360}, {560, 120, 140, 240}, {120, 1120, 120, 200},
};

// Adds the hills to a base that rises from 240 m at the top edge to 288 m at the bottom, then a
// ripple of at most 15 m either way. At (1150, 250) the base gives 250, the first hill 560 and the
// ripple about -1.6, so roughly 808 m.
double heightAt(double x, double y) {
    double h = 240 + 0.04 * y;
    for (const Hill& k : kHills) {
        const double dx = x - k.x, dy = y - k.y;
        h += k.height * std::exp(-(dx * dx + dy * dy) / (2 * k.sigma * k.sigma));
    }
    h += 9 * std::sin(x / 53.0) * std::cos(y / 71.0) + 6 * std::sin((x + y) / 37.0);
    return h;
}

// Blends linearly between the two stops around h and holds the end colours outside them. For h =
// 400, between 340 and 460, t is 0.5 and the colour is (229, 227, 174).
QRgb tint(double h) {
    // The heights must ascend, because the loop takes the first stop that is not below h.
    struct Stop { double h; int r, g, b; } stops[] = {
        {240, 196, 222, 170}, {340, 222, 232, 178}, {460, 236, 222, 170},
        {600, 222, 196, 150}, {800, 200, 170, 130},
    };
    if (h <= stops[0].h) return qRgb(stops[0].r, stops[0].g, stops[0].b);
    for (size_t i = 1; i < std::size(stops); ++i)
        if (h <= stops[i].h) {
            const double t = (h - stops[i - 1].h) / (stops[i].h - stops[i - 1].h);
            auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
            return qRgb(mix(stops[i - 1].r, stops[i].r), mix(stops[i - 1].g, stops[i].g),
                        mix(stops[i - 1].b, stops[i].b));
        }
    // Index 4 is the last stop; it has to follow when a stop is added.
    return qRgb(stops[4].r, stops[4].g, stops[4].b);
}

// Shaded relief with contour lines every 20 m, every fifth one stronger.
void drawRelief(QImage& img) {
    // Computed once up front, because each pixel is also compared with its right and lower
    // neighbours.
    std::vector<double> hs(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) hs[size_t(y) * W + x] = heightAt(x, y);
    auto band = [&](int x, int y) { return int(std::floor(hs[size_t(y) * W + x] / 20)); };
    for (int y = 0; y < H; ++y) {
        // Treating a row as QRgb values needs four bytes per pixel, which the RGB32 image from
        // main provides.
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const int b = band(x, y);
            // Looking only right and down marks a straight boundary on one side instead of both.
            // The range tests come first, so the last column and row read nothing beyond hs.
            const bool edge = (x + 1 < W && band(x + 1, y) != b) || (y + 1 < H && band(x, y + 1) != b);
            // The higher of two bands names the contour between them: bands 14 and 15 meet at 15 *
            // 20 = 300 m, and 15 % 5 == 0 makes that line a strong one.
            const bool major = edge && (std::max(b, x + 1 < W ? band(x + 1, y) : b) % 5 == 0 ||
                                        std::max(b, y + 1 < H ? band(x, y + 1) : b) % 5 == 0);
            row[x] = major ? qRgb(150, 96, 50) : edge ? qRgb(190, 140, 95) : tint(hs[size_t(y) * W + x]);
        }
    }
}

// A kilometre grid: 1 km at 1:50 000 and 100 DPI is kKm pixels; a line every 2 km.
constexpr double kKm = 100000.0 / 50000 / 2.54 * 100;

// With kKm about 78.74, lines lie 157.48 pixels apart: the last vertical one is 20 km at 1574.8,
// the last horizontal one 14 km at 1102.4. The half-transparent pen leaves the map readable
// beneath.
void drawGrid(QPainter& p) {
    p.setPen(QPen(QColor(70, 90, 140, 110), 1));
    p.setFont(QFont("DejaVu Sans", 8));
    for (int k = 2; k * kKm < W; k += 2) {
        const double x = k * kKm;
        p.drawLine(QPointF(x, 0), QPointF(x, H));
        p.drawText(QPointF(x + 3, 12), QString::number(k) + " km");
    }
    for (int k = 2; k * kKm < H; k += 2) {
        const double y = k * kKm;
        p.drawLine(QPointF(0, y), QPointF(W, y));
        p.drawText(QPointF(3, y - 3), QString::number(k) + " km");
    }
}

// Trees are scattered by rejection: points are drawn over the bounding box and only those inside
// the outline are kept.
void drawForest(QPainter& p, const std::vector<QPointF>& pts, Lcg& rng) {
    const QPolygonF poly(QList<QPointF>(pts.begin(), pts.end()));
    p.setPen(QPen(QColor(60, 120, 60), 1.2));
    p.setBrush(QColor(120, 185, 100, 170));
    p.drawPolygon(poly);
    const QRectF box = poly.boundingRect();
    p.setPen(QPen(QColor(40, 100, 45), 1));
    p.setBrush(QColor(70, 140, 70));
    // One try per 260 square pixels of the box, not of the forest, keeps the density alike for
    // every shape. A box of 170 x 160 gives 104 tries; rejected ones use up random numbers too.
    for (int i = 0; i < int(box.width() * box.height() / 260); ++i) {
        const QPointF c(rng.in(box.left(), box.right()), rng.in(box.top(), box.bottom()));
        if (poly.containsPoint(c, Qt::OddEvenFill)) p.drawEllipse(c, 2.2, 2.2);
    }
}

// Uses the given points as control points and the midpoints between them as joints, so the curve
// has no corners but passes beside the inner points. From (0, 420), (180, 470), (360, 430) it runs
// to (90, 445), then bends towards (180, 470) and on to (270, 450). The list must not be empty.
QPainterPath smooth(const std::vector<TPoint>& pts) {
    QPainterPath path(QPointF(pts[0].X, pts[0].Y));
    for (size_t i = 1; i < pts.size(); ++i) {
        const QPointF a(pts[i - 1].X, pts[i - 1].Y), b(pts[i].X, pts[i].Y);
        const QPointF m = (a + b) / 2;
        path.quadTo(a, m);
    }
    path.lineTo(pts.back().X, pts.back().Y);
    return path;
}

// The width sets the pen and also selects the value of the river's records in writeProject. The
// label is the start of the text's baseline; the angle is in degrees, negative turning the text
// upwards.
struct River { const char* name; std::vector<TPoint> pts; double width; QPointF label; double angle; };
// One entry feeds both the drawing and the city record, so the picture and the criteria file
// agree.
struct Town { const char* name; TPoint c; int stred, ekonom; bool pol; };
// Roads are only drawn; writeProject stores no record for them.
struct Road { std::vector<TPoint> pts; bool main; };

// The second and third rivers end at points of the first, (700, 560) and (520, 520); moving one of
// these means moving both.
const std::vector<River> kRivers = {
    {"Bystřice", {{0, 420}, {180, 470}, {360, 430}, {520, 520}, {700, 560}, {860, 520}, {1040, 600},
                  {1200, 560}, {1380, 640}, {1600, 610}}, 5, {300, 440}, -8},
    {"Lomnice", {{760, 0}, {740, 160}, {800, 300}, {760, 440}, {700, 560}}, 3, {785, 220}, 80},
    {"Olešná", {{260, 1200}, {300, 1060}, {420, 980}, {470, 800}, {520, 520}}, 3, {440, 930}, -70},
};

const std::vector<Town> kTowns = {
    {"Kamenice", {220, 560}, 4, 6, false},  {"Horní Lhota", {520, 300}, 2, 3, false},
    {"Vranov", {880, 440}, 5, 8, true},     {"Nové Dvory", {1120, 760}, 3, 4, false},
    {"Březnice", {1420, 420}, 3, 5, false}, {"Pasečná", {640, 880}, 1, 2, false},
    {"Lipová", {1000, 1050}, 2, 2, false},  {"Dolní Újezd", {300, 1080}, 2, 3, false},
};

// The road points repeat the town centres by value, so a moved town must be moved here as well.
const std::vector<Road> kRoads = {
    {{{0, 600}, {220, 560}, {520, 300}, {880, 440}, {1420, 420}, {1600, 380}}, true},
    {{{880, 440}, {1120, 760}, {1000, 1050}, {1000, 1200}}, false},
    {{{220, 560}, {300, 1080}}, false},
    {{{640, 880}, {880, 440}}, false},
    {{{1120, 760}, {1600, 820}}, false},
};

// Houses fill a dense core and a looser ring around it. With stred 5 and ekonom 8 the radii are 25
// and 49 pixels, and 50 of the 118 houses fall into the core.
void drawTown(QPainter& p, const Town& t, Lcg& rng) {
    const double core = 5.0 * t.stred;
    const double ring = core + 3.0 * t.ekonom;
    p.setPen(QPen(QColor(120, 60, 50), 0.8));
    for (int i = 0; i < 14 * t.stred + 6 * t.ekonom; ++i) {
        const bool inner = i < 10 * t.stred;
        // A radius drawn evenly, without a square root, crowds the houses towards the centre.
        const double r = inner ? rng.in(0, core) : rng.in(core, ring);
        const double a = rng.in(0, 2 * M_PI);
        const QPointF c(t.c.X + r * std::cos(a), t.c.Y + r * std::sin(a));
        p.setBrush(inner ? QColor(200, 80, 70) : QColor(225, 150, 130));
        p.drawRect(QRectF(c.x() - 2.5, c.y() - 2, rng.in(4, 7), rng.in(3, 6)));
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(t.pol ? QColor(200, 30, 30) : Qt::white);
    p.drawEllipse(QPointF(t.c.X, t.c.Y), 4, 4);
    QFont f("DejaVu Sans", t.stred >= 4 ? 13 : 10, t.stred >= 4 ? QFont::Bold : QFont::Normal);
    p.setFont(f);
    const QPointF at(t.c.X + ring + 4, t.c.Y - ring / 2);
    // The wide whitish outline goes under the black text at the same position; in the opposite
    // order it would cover the letters.
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    QPainterPath halo;
    halo.addText(at, f, QString::fromUtf8(t.name));
    p.setBrush(Qt::NoBrush);
    p.drawPath(halo);
    p.setPen(Qt::black);
    p.drawText(at, QString::fromUtf8(t.name));
}

void drawMap(QImage& img) {
    // The relief overwrites every pixel directly, so it has to come before all painted layers.
    drawRelief(img);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Forests and towns share this one sequence, so changing a forest's box also rearranges the
    // houses of the towns.
    Lcg rng{20240611};

    const std::vector<std::vector<QPointF>> forests = {
        {{1010, 130}, {1180, 110}, {1300, 170}, {1290, 300}, {1220, 370}, {1060, 360}, {1000, 260}},
        {{300, 790}, {420, 770}, {520, 830}, {510, 960}, {430, 1010}, {320, 980}},
        {{820, 620}, {930, 610}, {965, 700}, {940, 770}, {840, 760}},
        {{1330, 850}, {1470, 830}, {1500, 960}, {1380, 990}},
    };
    for (const auto& f : forests) drawForest(p, f, rng);

    for (const River& r : kRivers) {
        // drawForest leaves a green brush behind, and drawPath would fill the open river curve
        // with it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 110, 200), r.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(smooth(r.pts));
        // Limits the shift and rotation to the label; without the restore the next river would be
        // drawn turned.
        p.save();
        p.translate(r.label);
        p.rotate(r.angle);
        p.setFont(QFont("DejaVu Serif", 10, QFont::Normal, true));
        p.setPen(QColor(30, 70, 170));
        p.drawText(0, 0, QString::fromUtf8(r.name));
        p.restore();
    }

    for (const Road& road : kRoads) {
        QPainterPath path;
        path.moveTo(road.pts[0].X, road.pts[0].Y);
        for (size_t i = 1; i < road.pts.size(); ++i) path.lineTo(road.pts[i].X, road.pts[i].Y);
        p.setBrush(Qt::NoBrush);
        // A wide dark stroke below a lighter one 2 pixels narrower leaves a 1 pixel border on each
        // side of the road.
        p.setPen(QPen(QColor(90, 60, 30), road.main ? 6 : 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(road.main ? QColor(250, 200, 60) : QColor(255, 250, 230), road.main ? 4 : 2,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    // The railway along the valley.
    QPen rail(Qt::black, 2, Qt::DashLine);
    p.setPen(rail);
    p.drawLine(0, 700, 700, 640);
    p.drawLine(700, 640, 1600, 700);

    p.setPen(QPen(QColor(120, 40, 40), 2, Qt::DashDotLine));
    p.setBrush(QColor(200, 60, 60, 35));
    // The same rectangle is stored as the DBPOLITIKA record, (560, 980) to (760, 1140); keep the
    // two in step.
    p.drawRect(QRect(560, 980, 200, 160));
    p.setFont(QFont("DejaVu Sans", 9, QFont::Normal, true));
    p.setPen(QColor(120, 40, 40));
    p.drawText(QRect(560, 980, 200, 160), Qt::AlignCenter, QString::fromUtf8("vojenský\nprostor"));

    for (const Town& t : kTowns) drawTown(p, t, rng);
    p.setPen(QColor(80, 50, 30));
    p.setFont(QFont("DejaVu Sans", 9, QFont::Normal, true));
    p.drawText(1120, 240, QString::fromUtf8("Vysoký vrch 812"));
    p.drawText(330, 905, QString::fromUtf8("Hůrka 668"));
    // Drawn over the towns so the lines stay visible, but before the title box, which covers them.
    drawGrid(p);

    // Title and scale bar.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(QRect(1260, 1080, 320, 100));
    p.setFont(QFont("DejaVu Serif", 14, QFont::Bold));
    p.drawText(1275, 1106, QString::fromUtf8("Podbrdsko – cvičná mapa"));
    p.setFont(QFont("DejaVu Sans", 10));
    p.drawText(1275, 1128, QString::fromUtf8("Měřítko 1 : 50 000, 100 DPI"));
    p.setBrush(Qt::black);
    // Each half of the bar is one grid kilometre long, so the bar follows the scale in kKm.
    p.drawRect(QRectF(1275, 1145, kKm, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1275 + kKm, 1145, kKm, 6));
    p.drawText(1272, 1170, "0");
    p.drawText(1275 + kKm - 4, 1170, "1");
    p.drawText(1275 + 2 * kKm - 14, 1170, "2 km");
}

// Turns any message from the model into a failed run. The flag is never cleared, so one check
// after all records suffices.
class StrictNotifier : public korvalin::TNotifier {
public:
    void message(const std::string& text) override {
        std::cerr << "mapgen: " << text << '\n';
        failed = true;
    }
    korvalin::TButton question(const std::string&, const std::string& text,
                               const std::vector<korvalin::TButton>&) override {
        message(text);
        // The answer lets the caller carry on; message() has already marked the run as failed.
        return korvalin::TButton::Yes;
    }
    bool failed = false;
};

// Binary mode keeps the line ends as joinLines made them. A failed open or write leaves the stream
// in an error state, so testing it after the flush covers both.
bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    out << korvalin::joinLines(lines);
    return bool(out.flush());
}

// Sets up the map, stacks and route before storing anything, then writes two files from the filled
// state.
bool writeProject(const std::string& dir) {
    using namespace korvalin;
    StrictNotifier notifier;
    TState s(notifier);
    s.CENOVAMAPA = std::make_unique<TCenovaMapa>(W, H, s.MESTA);
    s.createStacks();
    s.DBCESTA = std::make_unique<TTrasa>(s);
    // criteriaFileLines writes these two texts as the m and d lines; the profile below takes the
    // same values as numbers.
    s.EMerText = "50000";
    s.EDpiText = "100";
    s.MPROF->MERITKO = 50000;
    s.MPROF->DPI = 100;

    // Each segment becomes a record of its own, so ten points give nine records. Only the first
    // carries the name; width 5 yields the value 16, width 3 yields 10.
    for (const River& r : kRivers)
        for (size_t i = 1; i < r.pts.size(); ++i)
            s.DBREKY->SETRECORD(r.pts[i - 1], r.pts[i], r.width > 4 ? 16 : 10,
                                i == 1 ? r.name : "");
    for (const Town& t : kTowns) s.DBCITY->SETRECORD(t.c, t.stred, t.ekonom, t.pol, t.name);
    // The four terrain rectangles are centred on the first four entries of kHills: this one on
    // (1150, 250).
    s.DBTEREN->SETRECORD({1060, 170}, {1240, 330}, 5, 0, "Vysoký vrch, skalnatý hřbet");
    s.DBTEREN->SETRECORD({270, 820}, {430, 980}, 3, 0, "Hůrka");
    s.DBTEREN->SETRECORD({840, 640}, {940, 760}, 1, 20, "pahorek u Vranova");
    s.DBTEREN->SETRECORD({1320, 820}, {1480, 980}, 3, 0, "svahy nad Novými Dvory");
    // These three rectangles lie within the bounding boxes of the first three forests in drawMap.
    s.DBENVIRO->SETRECORD({1020, 140}, {1280, 360}, 3, 20, "lesy pod Vysokým vrchem");
    s.DBENVIRO->SETRECORD({320, 800}, {500, 980}, 5, 20, "přírodní rezervace Hůrka");
    s.DBENVIRO->SETRECORD({830, 630}, {950, 760}, 1, 10, "lesopark");
    s.DBEKONOM->SETRECORD({940, 380}, {1040, 460}, 20, "průmyslová zóna Vranov");
    s.DBEKONOM->SETRECORD({1160, 700}, {1260, 780}, 20, "logistický park");
    s.DBPOLITIKA->SETRECORD({560, 980}, {760, 1140}, 20, "vojenský prostor, nepřístupný");

    TTrasa& t = *s.DBCESTA;
    t.SETSTARTPOINT("120, 600");
    t.SETFINISHPOINT("1500, 380");
    t.SETCESTA({420, 640}, "jižně od Kamenice");
    t.SETCESTA({700, 700}, "přes most přes Bystřici, u trati");
    t.SETCESTA({1000, 660}, "  údolím mezi lesy, pod pahorkem");
    t.SETCESTA({1250, 520}, "obchvat Vranova; sever, ne jih");
    // The last route point repeats the finish point set above.
    t.SETCESTA({1500, 380}, "cíl u Březnice");

    // Checked before writing, so a reported problem leaves neither project file written; the
    // picture has been saved by then.
    if (notifier.failed) return false;
    return writeLines(dir + "/mapa.mpo", criteriaFileLines(s)) &&
           writeLines(dir + "/trasa.mpt", routeFileLines(s));
}

}  // namespace

// Returns 2 for wrong usage, 1 when something could not be written or was reported, 0 otherwise.
// The application object comes first because drawing text needs it and it removes Qt's own options
// from argc.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "Použití: korvalin-mapgen SLOŽKA (zapíše mapa.png, mapa.mpo, trasa.mpt)\n";
        return 2;
    }
    const std::string dir = argv[1];
    // The pixels start uninitialised; drawRelief sets every one of them.
    QImage img(W, H, QImage::Format_RGB32);
    drawMap(img);
    // PNG is lossless, so the 9 affects only compression. Saving fails when the folder does not
    // exist, as nothing here creates it.
    if (!img.save(QString::fromStdString(dir + "/mapa.png"), "PNG", 9)) {
        std::cerr << "mapgen: mapa.png nelze zapsat\n";
        return 1;
    }
    return writeProject(dir) ? 0 : 1;
}
