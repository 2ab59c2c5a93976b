#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

#include <functional>
#include <future>
#include <vector>

// The widths of texts in a few fonts, measured ahead on a thread of their own: a view that will
// soon ask for many (the strip of a tour's days) starts it as soon as it knows its texts, and
// the window is built meanwhile. Shaping a text is what measuring it costs, and it does not
// need the main thread: only a font's engine does, and every thread has its own.
//
// A font's `make` is called once on the measuring thread and once here, so it must build the
// font from plain values (a pixel size, a weight), never read settings or share a QFont with
// the main thread. The widths are those QFontMetrics gives here.
class RBTextWidths {
public:
    struct Font {
        std::function<QFont()> make;
        QStringList ahead; // the texts to measure ahead
    };

    explicit RBTextWidths(std::vector<Font> fonts);
    ~RBTextWidths(); // waits for a measure still running
    RBTextWidths(const RBTextWidths &) = delete;
    RBTextWidths &operator=(const RBTextWidths &) = delete;

    const QFontMetrics &metrics(int font) const { return m_fonts[font].metrics; }
    // The width of `text` in the font of that index: measured ahead (waiting for it the first
    // time a width is needed), or measured now and kept.
    int width(int font, const QString &text);

private:
    struct Known {
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    void takeAhead();

    std::vector<Known> m_fonts;
    std::vector<QStringList> m_aheadTexts;
    std::future<std::vector<std::vector<int>>> m_ahead;
};
