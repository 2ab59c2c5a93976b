// The floor under the client's start-up and memory: the bare window of BareWindow.cpp, linked
// with the libraries the client links and painting one word in each of the type styles the
// day sheet draws at its first paint. No client of this design on these libraries starts in
// less or keeps less resident, before it builds a single view. Timed and measured like the
// other two. With `--labels FILE` it shows a plain label for each line of FILE beside its words
// as well (the texts of the client's first paint, which `--client-texts` writes): the sheet's
// texts at their cheapest, in one type style, for the start it leaves to everything else.
#include "Baseline.h"

#include "design/Fs.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstring>
#include <thread>

namespace {

// The type styles of the day sheet's first paint: the design's body, headline, callout,
// caption, title 3 and large title, with the weights its views give them.
QList<QFont> daySheetStyles()
{
    return {Fs::body(),
            Fs::headline(),
            Fs::weighted(Fs::body(), QFont::Bold),
            Fs::callout(),
            Fs::weighted(Fs::callout(), QFont::DemiBold),
            Fs::weighted(Fs::callout(), QFont::Bold),
            Fs::caption(),
            Fs::weighted(Fs::caption(), QFont::DemiBold),
            Fs::title3(),
            Fs::largeTitle()};
}

class FloorWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        int y = 40;
        for (const QFont &font : daySheetStyles()) {
            painter.setFont(font);
            painter.drawText(20, y, QStringLiteral("Today"));
            y += font.pixelSize() + 8;
        }
    }
};

// A plain label in the body style for each line of `path`, four to a row, right of and below
// the floor's words.
void addLabels(QWidget &window, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    auto *grid = new QGridLayout(&window);
    grid->setContentsMargins(200, 200, 10, 10);
    const QFont body = Fs::body();
    int at = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        auto *label = new QLabel(QString::fromUtf8(line), &window);
        label->setFont(body);
        grid->addWidget(label, at / 4, at % 4);
        ++at;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 started = startedNs();
    const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
    // The font configuration is read beside the application's set-up, as the client does.
    std::thread fonts(&Fs::prepare);
    QApplication application(argc, argv);
    fonts.join();
    FloorWindow window;
    if (argc > 2 && std::strcmp(argv[1], "--labels") == 0)
        addLabels(window, QString::fromLocal8Bit(argv[2]));
    return showAndReport(window, memory, started);
}
