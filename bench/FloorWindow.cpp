// The floor under the client's start-up and memory: the bare window of BareWindow.cpp, linked
// with the libraries the client links and painting one word in each of the type styles the
// day sheet draws at its first paint. No client of this design on these libraries starts in
// less or keeps less resident, before it builds a single view. Timed and measured like the
// other two.
#include "Baseline.h"

#include "design/Fs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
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
    return showAndReport(window, memory, started);
}
