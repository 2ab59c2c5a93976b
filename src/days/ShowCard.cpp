/*
 * Turns a day's show into label and value pairs and displays them in a foldable card with a links
 * line and an edit button. The constructor makes only the frame and the button; the first setDay
 * builds the body, and later calls refill it. The static functions format the values without
 * touching the card, and an empty optional from them means that setDay leaves the pair out.
 */
#include "days/ShowCard.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DayFoldCard.h"
#include "design/DayUi.h"
#include "days/ShowLinksLine.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBEmptyCardLine.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Only white space starts a new word, and the rest of a word is lowered: "SOLD out" becomes "Sold
// Out", "on-sale" becomes "On-sale".
QString capitalisedWords(const QString &text)
{
    QString out = text;
    bool start = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i).isSpace()) {
            start = true;
            continue;
        }
        out[i] = start ? out.at(i).toUpper() : out.at(i).toLower();
        start = false;
    }
    return out;
}

std::optional<QString> textOf(const std::optional<JSONValue> &value)
{
    return value ? value->text() : std::nullopt;
}

} // namespace

// The hold check uses the raw status, not its translation, so the number appears in any language:
// a hold with number 2 ends in " #2". Other statuses ignore the number.
std::optional<QString> ShowCard::statusText(const std::optional<DayDetail::Show> &show)
{
    if (!show || !show->status)
        return std::nullopt;
    QString text = capitalisedWords(L10n::t(*show->status));
    if (*show->status == QLatin1String("hold")) {
        if (const auto number = textOf(show->holdNo))
            text += QStringLiteral(" #") + *number;
    }
    return text;
}

// Missing and empty parts leave no stray separator: a name and a phone number alone give "name ·
// phone". With no part left the result is empty rather than an empty string.
std::optional<QString> ShowCard::person(const std::optional<DayDetail::Person> &person)
{
    if (!person)
        return std::nullopt;
    QStringList parts;
    for (const std::optional<QString> &part : {person->name, person->company, person->phone, person->email}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

// The order here is the order on the card. Absent values stay in the list as empty optionals; a
// currency without an amount yields no price, while 25 with EUR gives "25 EUR".
QList<std::pair<QString, std::optional<QString>>> ShowCard::rows(const std::optional<DayDetail::Show> &show)
{
    if (!show)
        return {};
    std::optional<QString> price;
    if (const auto amount = textOf(show->ticketPrice)) {
        price = *amount;
        if (show->currency)
            *price += QLatin1Char(' ') + *show->currency;
    }
    return {
        {L10n::t("Status"), statusText(show)},
        {L10n::t("Supports"), textOf(show->supports)},
        {L10n::t("Capacity"), textOf(show->capacity)},
        {L10n::t("Ticket price"), price},
        {L10n::t("Promoter"), person(show->promoter)},
        {L10n::t("Agency"), person(show->agency)},
        {L10n::t("Notes"), show->notes},
    };
}

// Existing show or advance data is enough whatever the rights; a show day with neither needs the
// "money" right. The edit button depends on another right, "advancing".
bool ShowCard::isShown(const AppStore &store, const DayDetail &day)
{
    if (day.show || day.advance)
        return true;
    return isTrue(day.isShow) && store.can(QStringLiteral("money"));
}

ShowCard::ShowCard(AppStore &store, Open open, QWidget *parent)
    : QWidget(parent), m_store(store), m_open(std::move(open))
{
    auto *layout = RBBox::column(this);
    m_card = new DayFoldCard(QStringLiteral("show"), L10n::t("Show"), QStringLiteral("music.mic"));
    m_edit = DayUi::textButton(QString(), QStringLiteral("pencil"));
    connect(m_edit, &QPushButton::clicked, this, [this] { m_open(DaySheet::show()); });
    m_card->setAccessory(m_edit);
    layout->addWidget(m_card);
}

void ShowCard::setDay(const DayDetail &day)
{
    // The card's body is made once and its texts follow the day: building it anew for every
    // day was most of what showing the card cost.
    if (!m_links) {
        auto *content = new QWidget;
        auto *column = RBBox::column(content, 12);
        m_links = new ShowLinksLine(m_store, day, content);
        column->addWidget(m_links);
        m_grid = RBBox::grid(nullptr, 16, 6);
        m_grid->setColumnStretch(1, 1);
        column->addLayout(m_grid);
        m_nothing = new RBEmptyCardLine(L10n::t("No show details yet."));
        column->addWidget(m_nothing);
        m_card->setContent(content);
    } else {
        m_links->setDay(day);
    }
    // The present pairs fill the grid's first rows, in order; the rows below wait hidden.
    int row = 0;
    for (const auto &[label, value] : rows(day.show)) {
        if (!value || value->isEmpty())
            continue;
        // m_rows holds one label pair per grid row ever needed, so its index is the grid row.
        // After a day with 3 pairs, a day with 5 reuses rows 0 to 2 and makes 3 and 4; a day with
        // 1 then hides rows 1 to 4.
        if (row == m_rows.size()) {
            QLabel *name = DayUi::label(label, Fs::body(), DayUi::Tone::Secondary);
            QLabel *text = DayUi::label(*value, Fs::body(), DayUi::Tone::Primary, true, true);
            m_grid->addWidget(name, row, 0, Qt::AlignTop);
            m_grid->addWidget(text, row, 1, Qt::AlignTop);
            DayUi::showNow(name);
            DayUi::showNow(text);
            m_rows.append(std::pair{name, text});
        } else {
            auto [name, text] = m_rows.at(row);
            DayUi::setText(name, label);
            DayUi::setText(text, *value);
            name->show();
            text->show();
        }
        ++row;
    }
    for (qsizetype i = row; i < m_rows.size(); ++i) {
        m_rows[i].first->hide();
        m_rows[i].second->hide();
    }
    // Also appears for a show whose values are all missing; the links line does not count.
    m_nothing->setVisible(row == 0);
    m_card->setSummary(statusText(day.show), false);
    m_edit->setText(day.show ? L10n::t("Edit show") : L10n::t("Add show details…"));
    m_edit->setVisible(m_store.can(QStringLiteral("advancing")));
}
