#include "design/RBTextWidths.h"

RBTextWidths::RBTextWidths(std::vector<Font> fonts)
{
    std::vector<std::function<QFont()>> makers;
    std::vector<std::vector<int>> widths;
    bool any = false;
    for (Font &font : fonts) {
        m_fonts.push_back(Known{QFontMetrics(font.make()), {}});
        widths.emplace_back(font.ahead.size());
        any = any || !font.ahead.isEmpty();
        makers.push_back(std::move(font.make));
        m_aheadTexts.push_back(std::move(font.ahead));
    }
    if (!any)
        return;
    // The result is allocated here, not by the measuring thread: what that thread allocates is
    // all freed when it ends, so its memory goes back instead of staying under a kept result.
    m_ahead = std::async(std::launch::async, [makers = std::move(makers), texts = m_aheadTexts,
                                              widths = std::move(widths)]() mutable {
        for (size_t f = 0; f < makers.size(); ++f) {
            if (texts[f].isEmpty())
                continue;
            const QFontMetrics metrics(makers[f]());
            for (qsizetype i = 0; i < texts[f].size(); ++i)
                widths[f][size_t(i)] = metrics.horizontalAdvance(texts[f][i]);
        }
        return std::move(widths);
    });
}

RBTextWidths::~RBTextWidths() = default; // a future of std::async waits for its thread

void RBTextWidths::takeAhead()
{
    std::vector<std::vector<int>> widths;
    try {
        widths = m_ahead.get();
    } catch (...) { // measured here instead, when asked
        return;
    }
    for (size_t f = 0; f < m_fonts.size(); ++f) {
        const QStringList &texts = m_aheadTexts[f];
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_fonts[f].widths.insert(texts[i], widths[f][size_t(i)]);
    }
    m_aheadTexts.clear();
}

int RBTextWidths::width(int font, const QString &text)
{
    Known &known = m_fonts[size_t(font)];
    auto found = known.widths.constFind(text);
    if (found == known.widths.constEnd() && m_ahead.valid()) {
        takeAhead();
        found = known.widths.constFind(text);
    }
    if (found == known.widths.constEnd())
        found = known.widths.insert(text, known.metrics.horizontalAdvance(text));
    return *found;
}
