/*
 * Builds the widgets that the travel detail pages stack: label and value grids, audience pills,
 * place and phone rows, note cards. The functions make parentless widgets and hand the outer one
 * back, so the caller owns it until a layout or parent takes it over. Widgets passed in, such as a
 * list of pills, move into the returned box in the same way. Nothing is kept between calls, and
 * noteCard alone may return null.
 */
#include "travel/views/TravelCards.h"

#include "core/L10n.h"
#include "core/Maps.h"
#include "design/PhoneLink.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBDivider.h"
#include "design/RBFlowLayout.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "travel/TravelText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

// A pill with a coloured dot before its text (the audience of a booking).
class DotPill : public QWidget {
public:
    DotPill(const QString &text, std::optional<QColor> dot, QWidget *parent = nullptr)
        : QWidget(parent), m_text(text), m_dot(dot)
    {
        // The text is painted and not held by a child label, so tooltip and accessible name carry
        // it too; without the accessible name a screen reader would find no text here.
        setToolTip(text);
        setAccessibleName(text);
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(Fs::caption2());
        // Left margin 8, dot 7, gap 5, text, right margin 8: a text 50 wide gives 78. The 6 added
        // to the height leaves 3 above and below the line. paintEvent uses the same numbers, so
        // change both together.
        return QSize(8 + 7 + 5 + fm.horizontalAdvance(m_text) + 8, fm.height() + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(RB::neutralSoft()));
        // A corner radius of half the height makes the two ends full half circles at any text
        // size.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // An entry without a usable colour still gets a dot, in the secondary label colour, so its
        // text starts where the others do.
        QColor dot = m_dot ? *m_dot : QColor(RB::secondaryLabel());
        p.setBrush(dot);
        p.drawEllipse(QRectF(8, (height() - 7) / 2.0, 7, 7));
        p.setFont(Fs::caption2());
        p.setPen(QColor(RB::label()));
        // The text starts at 20, which is the 8, 7 and 5 before it in sizeHint, and stops 8 short
        // of the right edge.
        p.drawText(rect().adjusted(20, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    std::optional<QColor> m_dot;
};

} // namespace

namespace TravelCards {

QWidget *infoGrid(const Rows &rows)
{
    auto *grid = new QWidget;
    auto *layout = RBBox::grid(grid, 16, 6);
    // Counted apart from the loop, so a skipped pair leaves no gap: of three pairs with an empty
    // middle one, the others land in rows 0 and 1.
    int row = 0;
    for (const auto &[label, value] : rows) {
        if (!value || value->isEmpty())
            continue;
        auto *name = RBWidgets::textLabel(label, false);
        RBWidgets::setForeground(name, RB::secondaryLabel());
        layout->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(selectableText(*value), row, 1, Qt::AlignTop);
        ++row;
    }
    // The value column takes the spare width, so labels stay narrow and long values have room to
    // wrap.
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget *chips(const QList<TravelAudience> &audience)
{
    auto *box = new QWidget;
    auto *flow = new RBFlowLayout(4, 4, box);
    for (const TravelAudience &entry : audience) {
        const QString text = entry.name ? *entry.name : entry.label.value_or(QString());
        flow->addWidget(new DotPill(text, travelHexColor(entry.color)));
    }
    return box;
}

QWidget *visibleTo(QWidget *value)
{
    auto *row = new QWidget;
    auto *layout = RBBox::row(row, 8);
    auto *caption = RBWidgets::textLabel(L10n::t("Visible to"), false);
    caption->setFont(Fs::caption());
    RBWidgets::setForeground(caption, RB::secondaryLabel());
    // Aligned to the top so the caption stays beside the first line when the value wraps onto
    // several.
    layout->addWidget(caption, 0, Qt::AlignTop);
    layout->addWidget(value, 1);
    return row;
}

QWidget *noteCard(const std::optional<QString> &text)
{
    // Callers must allow for null here. TravelDetailPage::add skips it, so the result can go
    // straight in there.
    if (!text || text->isEmpty())
        return nullptr;
    return new RBCard(L10n::t("Note"), QStringLiteral("note.text"), 16, selectableText(*text));
}

QWidget *pills(const QList<RBPill *> &pills, int spacing)
{
    auto *box = new QWidget;
    auto *flow = new RBFlowLayout(spacing, 4, box);
    for (RBPill *pill : pills)
        flow->addWidget(pill);
    return box;
}

QWidget *placeRow(const QString &label, const std::optional<QString> &name, const std::optional<QString> &address)
{
    auto *row = new QWidget;
    auto *layout = RBBox::row(row, 12);
    auto *labelText = RBWidgets::textLabel(label, false);
    RBWidgets::setForeground(labelText, RB::secondaryLabel());
    // A minimum width that grows with the text scale lets the names of neighbouring rows start at
    // the same x, unless a label is wider. A scale of zero or less falls back to 1.15, which gives
    // 50 after the cut to int.
    labelText->setMinimumWidth(int(44 * (Fs::textScale() > 0 ? Fs::textScale() : 1.15)));
    layout->addWidget(labelText, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *nameText = new QLabel(name.value_or(QString()));
    nameText->setFont(Fs::headline());
    nameText->setWordWrap(true);
    nameText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(nameText);
    if (address && !address->isEmpty()) {
        auto *addressText = new QLabel(*address);
        addressText->setFont(Fs::callout());
        addressText->setWordWrap(true);
        addressText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        RBWidgets::setForeground(addressText, RB::secondaryLabel());
        texts->addWidget(addressText);
    }
    layout->addLayout(texts, 1);
    // The address is preferred because the map search takes a single text; the name stands in when
    // the address is absent or empty. With neither, the row gets no map button.
    const QString query = address && !address->isEmpty() ? *address : name.value_or(QString());
    if (!query.isEmpty()) {
        auto *map = new QToolButton;
        map->setAutoRaise(true);
        map->setIcon(RBSymbol::icon(QStringLiteral("map")));
        map->setToolTip(L10n::t("Open in Maps"));
        map->setAccessibleName(L10n::t("Open in Maps"));
        // The query is captured by value because the arguments are gone by the time of a click;
        // the button as context ends the connection with it.
        QObject::connect(map, &QToolButton::clicked, map, [query] { Maps::open(query); });
        layout->addSpacing(8);
        layout->addWidget(map, 0, Qt::AlignTop);
        // A booking shows two places (from, to), each with its map: heard with its place.
        RBAccessible::nameAfter(row, name.value_or(query));
    }
    return row;
}

QWidget *phoneRow(const QString &phone)
{
    auto *row = new QWidget;
    auto *layout = RBBox::row(row, 8);
    layout->addWidget(PhoneLink::create(phone));
    layout->addWidget(new RBCopyButton(phone));
    layout->addStretch();
    rbCopyable(row, phone);
    return row;
}

QWidget *divider()
{
    return new RBDivider;
}

QWidget *secondaryText(const QString &text, bool wrap)
{
    auto *label = RBWidgets::textLabel(text, wrap);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

QWidget *selectableText(const QString &text)
{
    auto *label = new QLabel(text);
    // Without this, QLabel guesses the format and could read a note such as "<b>late</b>" as rich
    // text instead of showing it as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace TravelCards
