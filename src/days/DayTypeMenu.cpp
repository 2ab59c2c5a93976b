#include "days/DayTypeMenu.h"

#include "design/Popover.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/DayEditModel.h"
#include "design/DayTypeOption.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A button that draws nothing of its own: the chip and the chevron inside it are its face. (A
// style sheet saying so made a style of its own for every day's menu.)
class BareButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

DayTypeMenu::DayTypeMenu(AppStore &store, std::optional<QString> current, QWidget *parent)
    : QWidget(parent), m_store(store), m_current(std::move(current))
{
    auto *outer = RBBox::row(this);
    m_button = new BareButton(this);
    m_button->setFlat(true);
    m_button->setAutoDefault(false);
    m_button->setCursor(Qt::PointingHandCursor);
    m_label = RBBox::row(m_button, 2);
    m_chevron = new RBSymbolView(QStringLiteral("chevron.down"), m_button);
    m_chevron->setColor(RB::secondaryLabel());
    m_label->addWidget(m_chevron, 0, Qt::AlignVCenter);
    outer->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &DayTypeMenu::toggle);
    connect(&DayEditModel::shared(), &DayEditModel::changed, this, &DayTypeMenu::rebuildRows);
    connect(&AppLook::shared(), &AppLook::changed, this, &DayTypeMenu::refresh);
    refresh();

    // The day types of the tour, loaded once per tour and shared with the editors: the menu
    // comes anew with every reload of the day, and a failed load is not asked again each time.
    QPointer<DayTypeMenu> self = this;
    [](QPointer<DayTypeMenu> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        self->m_loading = true;
        co_await DayEditModel::shared().loadOnce(self->m_store);
        if (!self)
            co_return;
        self->m_loading = false;
        self->rebuildRows();
    }(self);
}

QString DayTypeMenu::currentType() const
{
    return m_current && !m_current->isEmpty() ? *m_current : QStringLiteral("TBD");
}

void DayTypeMenu::setCurrent(const std::optional<QString> &current)
{
    // The header keeps its menu from day to day: the chip takes the new type in place.
    if (current == m_current && m_chip)
        return;
    m_current = current;
    if (m_chip) {
        const QString type = currentType();
        m_chip->setText(L10n::t(type));
        m_chip->setTone(TypeChip::tone(type));
        m_button->setFixedSize(m_label->sizeHint());
        m_button->setAccessibleName(L10n::t("Day type") + QStringLiteral(": ") + L10n::t(type));
    } else {
        refresh();
    }
    rebuildRows();
}

int DayTypeMenu::pickerWidth()
{
    const double s = Fs::textScale();
    return s > 0 ? Fs::round(200 * s) : 230;
}

void DayTypeMenu::refresh()
{
    const QString type = currentType();
    if (m_chip) {
        m_label->removeWidget(m_chip);
        m_chip->deleteLater();
    }
    m_chip = new TypeChip(type, m_button);
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->insertWidget(0, m_chip, 0, Qt::AlignVCenter);
    // A child added to a shown button stays hidden until the next turn of the event loop and
    // would not count in the size below (the chip vanished after a change of appearance).
    if (m_button->isVisible())
        m_chip->show();
    m_chevron->setSymbolSize(QFontMetrics(Fs::weighted(Fs::caption2(), QFont::DemiBold)).height());
    m_button->setFixedSize(m_label->sizeHint());
    m_button->setToolTip(L10n::t("Change day type"));
    m_button->setAccessibleName(L10n::t("Day type") + QStringLiteral(": ") + L10n::t(type));
}

bool DayTypeMenu::isPickerShown() const
{
    return m_popover && m_popover->isVisible();
}

QWidget *DayTypeMenu::picker() const
{
    return isPickerShown() ? m_pickerContent.data() : nullptr;
}

void DayTypeMenu::toggle()
{
    if (isPickerShown()) {
        m_popover->close();
        return;
    }
    QWidget *content = buildPicker();
    m_popover = new Popover(content, this);
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    m_popover->showBelow(m_button);
}

QWidget *DayTypeMenu::buildPicker()
{
    auto *content = new QWidget;
    content->setMinimumWidth(pickerWidth());
    auto *column = RBBox::column(content, 0, {0, 8, 0, 8});
    auto *heading = RBWidgets::textLabel(L10n::t("Day type"), false, content);
    heading->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    RBWidgets::setForeground(heading, RB::secondaryLabel());
    heading->setContentsMargins(12, 0, 12, 4);
    column->addWidget(heading);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addLayout(rows);
    m_pickerContent = content;
    m_rows = rows;
    rebuildRows();
    return content;
}

void DayTypeMenu::rebuildRows()
{
    if (!m_rows)
        return;
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto &options = DayEditModel::shared().options();
    if (options && !options->dayTypes.isEmpty()) {
        for (const QString &name : options->dayTypes) {
            QPointer<DayTypeMenu> self = this;
            auto *row = new DayTypeOption(L10n::t(name), m_current && *m_current == name, [self, name] {
                if (!self)
                    return;
                if (self->m_popover)
                    self->m_popover->close();
                self->set(name);
            });
            row->setObjectName(QStringLiteral("type-") + name);
            m_rows->addWidget(row);
        }
    } else if (m_loading) {
        auto *loading = new RBLoading(QString());
        loading->setContentsMargins(12, 12, 12, 12);
        m_rows->addWidget(loading);
    } else {
        // No day types (or none could be loaded): say so instead of turning forever.
        auto *empty = new RBEmptyState(QStringLiteral("tag"), L10n::t("No day types"), std::nullopt, std::nullopt,
                                       {}, true);
        m_rows->addWidget(empty);
    }
    if (m_popover)
        m_popover->adjustSize();
}

QCoro::Task<> DayTypeMenu::set(QString name)
{
    AppStore &store = m_store;
    if (!store.selectedTourID() || !store.selectedDate())
        co_return;
    const QString path = QStringLiteral("/api/v1/tours/") + API::segment(*store.selectedTourID())
                         + QStringLiteral("/days/") + API::segment(*store.selectedDate()) + QStringLiteral("/type");
    QPointer<AppStore> alive = &store;
    QJsonObject body;
    body.insert(QLatin1String("type"), name);
    const QString method = QStringLiteral("POST");
    const std::optional<QString> error = co_await store.trySend(path, method, body);
    if (!alive)
        co_return;
    if (error) {
        store.setBanner(error);
        co_return;
    }
    // The menu itself may be gone (the header redraws with the day); the store is not.
    co_await store.loadDay();
    if (!alive)
        co_return;
    co_await store.loadDays();
}
