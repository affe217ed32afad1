// A whole game in the real program, driven only as a user would drive it: real pointer and
// keyboard events through xdotool, the board read only from screenshots. Runs inside an X
// server (xvfb-run) and starts its own window manager:
//   playthrough PROGRAM
// It learns the 15 faces while the tiles stand home, deals, reads the dealt board off the
// screen, solves it with its own solver, plays the moves by dragging, sees the "Great Job!!!"
// box and closes it; deals again and solves that deal with arrow keys alone; and stops. Then it loads a picture through the real file dialog, starts the
// program again and sees the same picture on the tiles.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
    std::exit(1);
}

void note(const QString& what) { std::printf("-- %s\n", qPrintable(what)); std::fflush(stdout); }

QByteArray run(const QString& program, const QStringList& args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        fail(program + " did not finish");
    return p.readAllStandardOutput();
}

void xdotool(const QStringList& args) { run(QStringLiteral("xdotool"), args); }

QImage screenshot()
{
    const QImage shot = QImage::fromData(run(QStringLiteral("import"), {"-window", "root", "png:-"}), "PNG");
    if (shot.isNull())
        fail("no screenshot");
    return shot.convertToFormat(QImage::Format_RGB32);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

Rect clientGeometry(const QString& wid)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("xwininfo"), {"-id", wid}));
    const auto field = [&](const char* name) {
        const auto m = QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

template <typename Pred>
bool waitFor(Pred pred, int timeoutMs = 30000)  // a hang guard, not a speed test
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (pred())
            return true;
        QThread::msleep(50);
    }
    return pred();
}

std::optional<QString> findWindow(const QString& namePattern, qint64 pid = 0)
{
    QStringList args{"search", "--onlyvisible"};
    if (pid)
        args << "--pid" << QString::number(pid);
    args << "--name" << namePattern;
    const QStringList ids = QString::fromUtf8(run(QStringLiteral("xdotool"), args)).split('\n', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return std::nullopt;
    return ids.front();
}

// ---- the board as the screen shows it -------------------------------------------------------

constexpr int kCells = 16;
constexpr int kEmpty = 15;  // "tile" number of the empty cell in a board
using Board = std::array<int, kCells>;  // board[cell] = tile on it, or kEmpty

QImage cellArea(const QImage& shot, const Rect& client, int cell)
{
    // Cell c's drawing area: Left 75 + 750 * column twips = 5 + 50 * column pixels, inside a
    // one-pixel border.
    return shot.copy(client.x + 5 + 50 * (cell % 4) + 1, client.y + 5 + 50 * (cell / 4) + 1, 49, 49);
}

long long difference(const QImage& a, const QImage& b)
{
    long long d = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return d;
}

// The board as the screen shows it; none while a face shows on two cells (a frame caught
// while a moved tile is being repainted), so that a wait for the board looks again.
std::optional<Board> readBoard(const QImage& shot, const Rect& client, const std::vector<QImage>& faces)
{
    Board board{};
    std::array<bool, kCells> seen{};
    for (int c = 0; c < kCells; ++c) {
        const QImage area = cellArea(shot, client, c);
        int best = -1;
        long long bestDiff = 0;
        for (int f = 0; f < kCells; ++f) {
            const long long d = difference(area, faces[f]);
            if (best < 0 || d < bestDiff) {
                best = f;
                bestDiff = d;
            }
        }
        if (seen[best])
            return std::nullopt;
        seen[best] = true;
        board[c] = best;
    }
    return board;
}

QString boardText(const Board& b)
{
    QString s;
    for (int c = 0; c < kCells; ++c)
        s += (b[c] == kEmpty ? QStringLiteral("  .") : QStringLiteral("%1").arg(b[c] + 1, 3)) + (c % 4 == 3 ? "\n" : "");
    return s;
}

// ---- the solver ------------------------------------------------------------------------------
// A move takes the tile on a cell whose number differs from the empty cell's by 1 or 4 (rows
// are not tested: 3-4, 7-8 and 11-12 are moves too). Weighted A* over that graph, with the sum
// of each tile's shortest distance to its home as the estimate: not the shortest solution,
// but a short one, found at once.

std::vector<int> neighbours(int cell)
{
    std::vector<int> out;
    for (int d : {-1, 1, -4, 4})
        if (cell + d >= 0 && cell + d < kCells)
            out.push_back(cell + d);
    return out;
}

std::array<std::array<int, kCells>, kCells> distances()
{
    std::array<std::array<int, kCells>, kCells> dist{};
    for (int from = 0; from < kCells; ++from) {
        dist[from].fill(-1);
        std::queue<int> q;
        q.push(from);
        dist[from][from] = 0;
        while (!q.empty()) {
            const int c = q.front();
            q.pop();
            for (int n : neighbours(c))
                if (dist[from][n] < 0) {
                    dist[from][n] = dist[from][c] + 1;
                    q.push(n);
                }
        }
    }
    return dist;
}

using Key = unsigned long long;
Key keyOf(const Board& b)
{
    Key k = 0;
    for (int c = 0; c < kCells; ++c)
        k |= Key(b[c]) << (4 * c);
    return k;
}

// The cells to take tiles from, in order.
std::vector<int> solve(const Board& start)
{
    static const auto dist = distances();
    const auto estimate = [](const Board& b) {
        int h = 0;
        for (int c = 0; c < kCells; ++c)
            if (b[c] != kEmpty)
                h += dist[c][b[c]];
        return h;
    };
    struct Node {
        int f, g;
        Key key;
        bool operator>(const Node& o) const { return f > o.f; }
    };
    std::unordered_map<Key, std::pair<Key, int>> cameFrom;  // key -> (previous key, cell moved from)
    std::unordered_map<Key, int> best;
    std::unordered_map<Key, Board> boards;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
    const Key startKey = keyOf(start);
    boards[startKey] = start;
    best[startKey] = 0;
    open.push({3 * estimate(start), 0, startKey});
    while (!open.empty()) {
        const Node n = open.top();
        open.pop();
        const Board b = boards[n.key];
        if (estimate(b) == 0) {
            std::vector<int> moves;
            for (Key k = n.key; k != startKey; k = cameFrom[k].first)
                moves.push_back(cameFrom[k].second);
            return {moves.rbegin(), moves.rend()};
        }
        if (n.g > best[n.key])
            continue;
        int empty = 0;
        while (b[empty] != kEmpty)
            ++empty;
        for (int from : neighbours(empty)) {
            Board next = b;
            std::swap(next[from], next[empty]);
            const Key k = keyOf(next);
            const auto it = best.find(k);
            if (it != best.end() && it->second <= n.g + 1)
                continue;
            best[k] = n.g + 1;
            boards[k] = next;
            cameFrom[k] = {n.key, from};
            open.push({n.g + 1 + 3 * estimate(next), n.g + 1, k});
        }
        if (boards.size() > 4'000'000)
            fail("the solver ran out of room");
    }
    fail("no solution");
}

// ---- the program -----------------------------------------------------------------------------

struct Program {
    QProcess process;
    QString wid;
    Rect client;

    void start(const QString& exe)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(exe, {});
        if (!process.waitForStarted())
            fail("the program did not start");
        if (!waitFor([&] { return (wid = findWindow("^Quorvel Picture Puzzle$", process.processId()).value_or(""))
                                       .size() > 0; }, 15000))
            fail("no main window");
        waitClient(440, 276);
    }
    // The size counts once the window is in the same place at two looks in a row: a window
    // manager can show a window in passing at a place of its own as it resizes it (openbox, as
    // a fixed size changes, for a moment at the corner of its frame).
    void waitClient(int w, int h)
    {
        Rect last;
        if (!waitFor([&] {
                const Rect now = clientGeometry(wid);
                const bool settled = now.w == w && now.h == h && now == last;
                last = client = now;
                return settled;
            }))
            fail(QStringLiteral("client area %1x%2, expected %3x%4").arg(client.w).arg(client.h).arg(w).arg(h));
    }
    // A point of the bottom panel's client coordinates on the screen.
    QStringList panelPoint(int xTwips, int yTwips) const
    {
        return {QString::number(client.x + xTwips / 15), QString::number(client.y + client.h - 56 + yTwips / 15)};
    }
    void clickPanel(int xTwips, int yTwips) const
    {
        xdotool(QStringList{"mousemove"} + panelPoint(xTwips, yTwips) + QStringList{"click", "1"});
    }
    QPoint cellCentre(int cell) const
    {
        return {client.x + 5 + 50 * (cell % 4) + 25, client.y + 5 + 50 * (cell / 4) + 25};
    }
    void stop()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

// With PLAYTHROUGH_SHOTS set to a folder, the screen is kept there at each milestone.
void keepScreen(const QString& name)
{
    const QString dir = qEnvironmentVariable("PLAYTHROUGH_SHOTS");
    if (!dir.isEmpty())
        screenshot().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QColor colourAt(const QImage& shot, QPoint p) { return shot.pixelColor(p); }

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40
        && std::abs(a.blue() - b.blue()) <= 40;
}

QColor blockColour(int k)
{
    static const QColor colours[16] = {
        {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},   {255, 0, 255}, {0, 255, 255},
        {128, 0, 0},   {0, 128, 0},   {0, 0, 128},     {128, 128, 0},   {128, 0, 128}, {0, 128, 128},
        {255, 128, 0}, {128, 255, 0}, {255, 255, 255}, {0, 0, 0}};
    return colours[k];
}

// Waits until every tile shows its piece of the picture.
void expectPictureOnTiles(const Program& p, const QString& when)
{
    int wrong = -1;
    const auto allShown = [&] {
        const QImage shot = screenshot();
        for (int t = 0; t < 15; ++t) {
            if (!near(colourAt(shot, p.cellCentre(t)), blockColour(t))) {
                wrong = t;
                return false;
            }
        }
        return true;
    };
    if (!waitFor(allShown))
        fail(QStringLiteral("%1: tile %2 does not show its piece").arg(when).arg(wrong));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        fail("usage: playthrough PROGRAM");
    // The window manager; a start that does not take is tried again (twice).
    QProcess windowManager;
    windowManager.setProcessChannelMode(QProcess::MergedChannels);
    bool managed = false;
    for (int attempt = 1; attempt <= 3 && !managed; ++attempt) {
        windowManager.start(QStringLiteral("openbox"), {"--sm-disable"});
        managed = waitFor([] { return run(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); },
                          10000);
        if (!managed) {
            note(QStringLiteral("openbox on %1 did not manage the screen (try %2, %3): %4")
                     .arg(qEnvironmentVariable("DISPLAY"))
                     .arg(attempt)
                     .arg(windowManager.state() == QProcess::Running ? QStringLiteral("running") : QStringLiteral("ended"),
                          QString::fromLocal8Bit(windowManager.readAll())));
            windowManager.kill();
            windowManager.waitForFinished(2000);
        }
    }
    if (!managed)
        fail("no window manager");

    QTemporaryDir programDir;
    const QString exe = programDir.filePath(QStringLiteral("picture-puzzle"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), exe))
        fail("cannot copy the program");
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Program game;
    game.start(exe);
    note("main window up");

    // The faces, learnt while every tile stands home; cell 15 shows the empty cell.
    std::vector<QImage> faces;
    {
        const QImage shot = screenshot();
        for (int c = 0; c < kCells; ++c)
            faces.push_back(cellArea(shot, game.client, c));
    }

    QElapsedTimer clock;
    clock.start();
    xdotool({"windowactivate", "--sync", game.wid});
    xdotool({"key", "Return"});
    game.waitClient(220, 342);
    Board board{};
    {
        std::optional<Board> dealt;
        if (!waitFor([&] { return (dealt = readBoard(screenshot(), game.client, faces)).has_value(); }))
            fail("the dealt board cannot be read from the screen");
        board = *dealt;
    }
    note(QStringLiteral("dealt:\n%1").arg(boardText(board)));

    const std::vector<int> moves = solve(board);
    note(QStringLiteral("solution of %1 moves").arg(moves.size()));
    int played = 0;
    for (int from : moves) {
        int empty = 0;
        while (board[empty] != kEmpty)
            ++empty;
        const QPoint a = game.cellCentre(from), b = game.cellCentre(empty);
        xdotool({"mousemove", QString::number(a.x()), QString::number(a.y()), "sleep", "0.02", "mousedown", "1",
                 "sleep", "0.02", "mousemove", QString::number(b.x()), QString::number(b.y()), "sleep", "0.02",
                 "mouseup", "1"});
        std::swap(board[from], board[empty]);
        ++played;
        if (played % 10 == 0 && played < static_cast<int>(moves.size())) {
            std::optional<Board> seen;
            if (!waitFor([&] { return (seen = readBoard(screenshot(), game.client, faces)) == board; }))
                fail(QStringLiteral("after %1 moves the screen shows\n%2expected\n%3")
                         .arg(played).arg(seen ? boardText(*seen) : QStringLiteral("a face on two cells\n"), boardText(board)));
        }
    }
    if (!waitFor([] { return findWindow("^Great Job!!!$").has_value(); }))
        fail("no \"Great Job!!!\" box after the last move");
    const double solveSeconds = static_cast<double>(clock.elapsed()) / 1000.0;
    note(QStringLiteral("solved in %1 moves and %2 s; the box is up").arg(played).arg(solveSeconds, 0, 'f', 1));
    keepScreen(QStringLiteral("solved"));
    xdotool({"key", "Return"});
    if (!waitFor([] { return !findWindow("^Great Job!!!$").has_value(); }))
        fail("the box did not close");
    {
        Board home{};
        for (int c = 0; c < kCells; ++c)
            home[c] = c;
        if (!waitFor([&] { return readBoard(screenshot(), game.client, faces) == home; }))
            fail("the solved board is not on the screen");
    }

    // The next deal (one that needs moves between the end of a row and the start of the
    // next) solved from the keyboard alone: each move an arrow key.
    xdotool({"key", "Return"});  // Restart Game
    {
        Board home{};
        for (int c = 0; c < kCells; ++c)
            home[c] = c;
        std::optional<Board> dealt;
        if (!waitFor([&] {
                dealt = readBoard(screenshot(), game.client, faces);
                return dealt && *dealt != home;
            }))
            fail("Restart dealt nothing");
        board = *dealt;
    }
    note(QStringLiteral("dealt again:\n%1").arg(boardText(board)));
    const std::vector<int> keyMoves = solve(board);
    int rowEndMoves = 0;
    for (int from : keyMoves) {
        int empty = 0;
        while (board[empty] != kEmpty)
            ++empty;
        const char* key = from == empty + 1 ? "Left" : from == empty - 1 ? "Right" : from == empty + 4 ? "Up" : "Down";
        rowEndMoves += (from / 4 != empty / 4) && (from == empty + 1 || from == empty - 1);
        xdotool({"key", "--delay", "15", key});
        std::swap(board[from], board[empty]);
    }
    if (!waitFor([] { return findWindow("^Great Job!!!$").has_value(); }))
        fail(QStringLiteral("no \"Great Job!!!\" box after %1 key moves; the screen shows\n%2")
                 .arg(keyMoves.size()).arg(boardText(readBoard(screenshot(), game.client, faces).value_or(Board{}))));
    note(QStringLiteral("solved from the keyboard in %1 moves, %2 of them between rows' ends")
             .arg(keyMoves.size()).arg(rowEndMoves));
    xdotool({"key", "Return"});
    if (!waitFor([] { return !findWindow("^Great Job!!!$").has_value(); }))
        fail("the box did not close");

    game.clickPanel(2370, 232);  // Stop Game
    game.waitClient(440, 276);
    note("stopped");

    // A picture through the real file dialog; its pieces on the tiles once the box is ticked.
    QTemporaryDir pictures;
    const QString picturePath = pictures.filePath(QStringLiteral("holiday.jpg"));
    {
        QImage blocks(200, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                blocks.setPixelColor(x, y, blockColour((y / 25) * 4 + x / 50));
        if (!blocks.save(picturePath, "JPEG", 95))
            fail("cannot write the picture");
    }
    game.clickPanel(4282, 232);  // Load Picture
    QString dialog;
    if (!waitFor([&] { return (dialog = findWindow("^Load Picture$").value_or("")).size() > 0; }))
        fail("no file dialog");
    if (!waitFor([&] { return run(QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed() == dialog.toLatin1(); }))
        fail("the file dialog did not take the keyboard");
    keepScreen(QStringLiteral("dialog"));
    xdotool({"type", "--delay", "5", picturePath});
    xdotool({"key", "Return"});
    if (!waitFor([] { return !findWindow("^Load Picture$").has_value(); }))
        fail("the file dialog did not close");
    game.clickPanel(3500, 645);  // Use Picture in Puzzle
    expectPictureOnTiles(game, QStringLiteral("after loading"));
    if (!QFile::exists(programDir.filePath(QStringLiteral("Image.pic"))))
        fail("no Image.pic beside the program");
    note("picture loaded through the dialog");

    game.clickPanel(5932, 232);  // Exit
    if (!game.process.waitForFinished(5000))
        fail("Exit did not end the program");
    Program again;
    again.start(exe);
    expectPictureOnTiles(again, QStringLiteral("after a new start"));
    keepScreen(QStringLiteral("restarted"));
    note("the picture is back after a new start");
    again.stop();
    windowManager.terminate();
    windowManager.waitForFinished(2000);
    std::printf("play-through: %d moves, solved in %.1f s, whole run %.1f s\n", played, solveSeconds,
                static_cast<double>(clock.elapsed()) / 1000.0);
    return 0;
}
