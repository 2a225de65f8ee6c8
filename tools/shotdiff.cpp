// Compares two folders of screenshots picture by picture, pixel by pixel.
//
//   shotdiff [--out DIR] [--ignore FILE] BEFORE AFTER
//
// For every PNG below BEFORE that also stands below AFTER under the same relative path it prints
// nothing when both pictures are the same, and otherwise one line with the number of differing
// pixels and the rectangles they fall into (neighbouring differences merged, so a changed clock
// text shows as one rectangle). Pictures found on one side only are listed too. With --out the
// differing pictures are written there with the differences painted red over a faded copy.
// --ignore names a file of lines "relative/path.png x y w h" (or "* x y w h" for every picture):
// differences inside such a rectangle are not counted, for texts that change by themselves
// (the title bar's clock, today's date).
// Exit status: 0 when every picture is the same outside the ignored rectangles, 1 otherwise.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct IgnoreRule
{
    QString path; // "*" for every picture
    QRect rect;
};

std::vector<IgnoreRule> readIgnoreRules(const QString &fileName)
{
    std::vector<IgnoreRule> rules;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "shotdiff: cannot read %s\n", qPrintable(fileName));
        std::exit(2);
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() != 5) {
            std::fprintf(stderr, "shotdiff: bad ignore line: %s\n", qPrintable(line));
            std::exit(2);
        }
        rules.push_back({parts[0], QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt())});
    }
    return rules;
}

QStringList picturesBelow(const QString &root)
{
    QStringList names;
    QDirIterator it(root, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    const QDir base(QDir(root).absolutePath());
    while (it.hasNext())
        names << base.relativeFilePath(QFileInfo(it.next()).absoluteFilePath());
    names.sort();
    return names;
}

// Differences are gathered on a grid of cells; touching cells merge into one rectangle.
constexpr int kCell = 8;

std::vector<QRect> mergeCells(const std::vector<std::vector<bool>> &marked, const QSize &size)
{
    const int rows = int(marked.size());
    const int cols = rows ? int(marked[0].size()) : 0;
    std::vector<std::vector<bool>> seen(rows, std::vector<bool>(cols, false));
    std::vector<QRect> rects;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!marked[r][c] || seen[r][c])
                continue;
            int top = r, bottom = r, left = c, right = c;
            std::vector<std::pair<int, int>> stack{{r, c}};
            seen[r][c] = true;
            while (!stack.empty()) {
                auto [y, x] = stack.back();
                stack.pop_back();
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int ny = y + dy, nx = x + dx;
                        if (ny >= 0 && ny < rows && nx >= 0 && nx < cols && marked[ny][nx] && !seen[ny][nx]) {
                            seen[ny][nx] = true;
                            stack.push_back({ny, nx});
                        }
                    }
            }
            rects.push_back(QRect(QPoint(left * kCell, top * kCell),
                                  QPoint(std::min((right + 1) * kCell, size.width()) - 1,
                                         std::min((bottom + 1) * kCell, size.height()) - 1)));
        }
    }
    return rects;
}

QString rectText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString outDir;
    std::vector<IgnoreRule> rules;
    while (!args.isEmpty() && args.first().startsWith("--")) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            break;
        if (option == "--out")
            outDir = args.takeFirst();
        else if (option == "--ignore")
            rules = readIgnoreRules(args.takeFirst());
        else {
            std::fprintf(stderr, "shotdiff: unknown option %s\n", qPrintable(option));
            return 2;
        }
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: shotdiff [--out DIR] [--ignore FILE] BEFORE AFTER\n");
        return 2;
    }
    const QString before = args[0], after = args[1];
    const QStringList beforeNames = picturesBelow(before);
    const QStringList afterNames = picturesBelow(after);

    int same = 0, differ = 0, onlyOneSide = 0;
    for (const QString &name : afterNames)
        if (!beforeNames.contains(name)) {
            std::printf("new       %s\n", qPrintable(name));
            ++onlyOneSide;
        }
    for (const QString &name : beforeNames) {
        if (!afterNames.contains(name)) {
            std::printf("missing   %s\n", qPrintable(name));
            ++onlyOneSide;
            continue;
        }
        const QImage a = QImage(before + "/" + name).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(after + "/" + name).convertToFormat(QImage::Format_RGB32);
        if (a.isNull() || b.isNull()) {
            std::printf("unreadable %s\n", qPrintable(name));
            ++differ;
            continue;
        }
        if (a.size() != b.size()) {
            std::printf("size      %s %dx%d -> %dx%d\n", qPrintable(name), a.width(), a.height(), b.width(),
                        b.height());
            ++differ;
            continue;
        }
        std::vector<QRect> ignored;
        for (const IgnoreRule &rule : rules)
            if (rule.path == "*" || rule.path == name)
                ignored.push_back(rule.rect);
        const int rows = (a.height() + kCell - 1) / kCell, cols = (a.width() + kCell - 1) / kCell;
        std::vector<std::vector<bool>> marked(rows, std::vector<bool>(cols, false));
        long pixels = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (la[x] == lb[x])
                    continue;
                bool skip = false;
                for (const QRect &r : ignored)
                    if (r.contains(x, y)) {
                        skip = true;
                        break;
                    }
                if (skip)
                    continue;
                ++pixels;
                marked[y / kCell][x / kCell] = true;
            }
        }
        if (pixels == 0) {
            ++same;
            continue;
        }
        ++differ;
        const std::vector<QRect> rects = mergeCells(marked, a.size());
        QStringList texts;
        for (const QRect &r : rects)
            texts << rectText(r);
        std::printf("differs   %s %ld px in %zu: %s\n", qPrintable(name), pixels, rects.size(),
                    qPrintable(texts.join("; ")));
        if (!outDir.isEmpty()) {
            QImage shown = b.copy();
            QPainter painter(&shown);
            painter.fillRect(shown.rect(), QColor(255, 255, 255, 160));
            painter.setPen(QPen(Qt::red, 2));
            for (const QRect &r : rects)
                painter.drawRect(r);
            painter.end();
            const QString target = outDir + "/" + name;
            QDir().mkpath(QFileInfo(target).path());
            shown.save(target);
        }
    }
    std::printf("same %d, differ %d, on one side only %d\n", same, differ, onlyOneSide);
    return differ == 0 && onlyOneSide == 0 ? 0 : 1;
}
