/*
 * Lays out the day sheet designer as two independently redrawn columns under one frame: the day
 * picker with the admin cards on top, the cards holding typed input below. Signals from the plan
 * model, the store and the page state lead to rebuild(), which compares a snapshot of what the top
 * shows and leaves that column alone when nothing changed. The lower column is guarded by a text
 * key in the same way, so a reload does not wipe typing. Busy state and messages take the lighter
 * path through refreshStatus(), which only toggles registered controls and updates the floating
 * toast.
 */
#include "plan/views/PlanDesignerPage.h"

#include "design/RBBox.h"
#include "design/UnsavedWork.h"
#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBButtonBar.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "plan/PlanDayLabel.h"
#include "plan/PlanModel.h"
#include "plan/PlanTourDays.h"
#include "plan/views/PlanDesignerCards.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

using PlanTourWidgets::Look;

namespace {

// Returns a widget without a parent, so the caller has to place it in a layout or a card. The
// layout is handed back through the pointer only when one is given.
QWidget *column(int spacing, QVBoxLayout **layout)
{
    auto *w = new QWidget;
    auto *v = RBBox::column(w, spacing);
    if (layout)
        *layout = v;
    return w;
}

// The floating line at the bottom of the page: the last failure with a dismiss button, or
// the confirmation of the last write.
class Toast : public QWidget {
public:
    explicit Toast(QWidget *parent) : QWidget(parent)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(4, 4, 4, 4);
        h->setSpacing(8);
        m_error = new RBInlineMessage(QString(), RBTone::Danger);
        m_dismiss = new QPushButton;
        m_dismiss->setObjectName(QStringLiteral("dismissError"));
        m_dismiss->setFlat(true);
        m_dismiss->setIcon(RBSymbol::icon(QStringLiteral("xmark")));
        RBWidgets::setPlainToolTip(m_dismiss, L10n::t("Dismiss"));
        m_saved = new PlanSavedLabel(QString());
        h->addWidget(m_error, 1);
        h->addWidget(m_dismiss);
        h->addWidget(m_saved);
    }
    QPushButton *dismiss() const { return m_dismiss; }

    // Hides QWidget::show() on purpose of its two arguments: visibility follows from them. An
    // error wins over a confirmation, an empty error text counts as none, and with neither the
    // toast is hidden.
    void show(const std::optional<QString> &error, const std::optional<QString> &saved)
    {
        m_errorShown = error && !error->isEmpty();
        m_error->setVisible(m_errorShown);
        m_dismiss->setVisible(m_errorShown);
        m_saved->setVisible(!m_errorShown && saved);
        if (m_errorShown) {
            m_error->setText(*error);
            layout()->setContentsMargins(4, 4, 4, 4);
            setMaximumWidth(Fs::scaled(520));
        } else if (saved) {
            m_saved->setText(*saved);
            // The confirmation is drawn as a pill, so it gets wider side margins than the error
            // box and no width limit; the limit set for an earlier error has to be lifted here.
            layout()->setContentsMargins(12, 8, 12, 8);
            setMaximumWidth(QWIDGETSIZE_MAX);
        }
        setVisible(m_errorShown || saved);
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half a pixel is taken off each side so that the one pixel outline falls inside the
        // widget. A toast 40 high gives a rectangle 39 high, and without an error a radius of
        // 19.5, which makes the ends round.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = m_errorShown ? 8 : r.height() / 2;
        shape.addRoundedRect(r, radius, radius);
        p.fillPath(shape, QColor(RB::surface()));
        if (!m_errorShown) {
            p.setPen(QPen(QColor(RB::stroke()), 1));
            p.drawPath(shape);
        }
    }

private:
    RBInlineMessage *m_error;
    QPushButton *m_dismiss;
    PlanSavedLabel *m_saved;
    // Set by show() and read by paintEvent(), which picks the corner radius and the outline from
    // it.
    bool m_errorShown = false;
};

} // namespace

PlanDesignerPage::PlanDesignerPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("planDesignerPage"));
    m_state = new PlanDesignerState(store, this);
    // Quitting asks before typed input is dropped; each group saves with its own button.
    UnsavedWork::add(this, [state = m_state] {
        using Group = PlanDesignerState::Group;
        // One edited group is enough for the page to count as having unsaved work.
        return state->edited(Group::Day) || state->edited(Group::Wifi) || state->edited(Group::Doors) || state->edited(Group::Tour);
    });
    // The top and the day's cards get a column each, so that one can be cleared and filled without
    // touching the other.
    QWidget *content = column(16, &m_column);
    m_top = column(16, &m_topColumn);
    m_dayCards = column(16, &m_dayColumn);
    m_column->addWidget(m_top);
    m_column->addWidget(m_dayCards);
    m_column->addStretch(1);
    m_frame = new PlanPageFrame(L10n::t("Day Sheet Designer"), std::nullopt,
                                L10n::t("Choose what the day sheet shows and how it looks. The preview is the real PDF."), 860,
                                content);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_frame);
    // The toast is a child of the page but sits in no layout, so it can float over the frame;
    // placeToast() has to position it.
    auto *toast = new Toast(this);
    m_toast = toast;
    connect(toast->dismiss(), &QPushButton::clicked, this, [this] {
        // Only the error is dropped. A confirmation that is still stored takes its place in the
        // toast.
        m_state->error.reset();
        refreshStatus();
    });

    // The state follows the model first, because rebuild() reads its snapshot from that state.
    connect(&PlanModel::shared(), &PlanModel::changed, this, [this] {
        m_state->follow();
        rebuild();
    });
    connect(m_state, &PlanDesignerState::sheetChanged, this, &PlanDesignerPage::rebuild);
    connect(m_state, &PlanDesignerState::formChanged, this, [this] {
        m_dayKey.clear(); // the form values were refilled: the day's cards show them anew
        rebuildDay();
    });
    connect(m_state, &PlanDesignerState::statusChanged, this, &PlanDesignerPage::refreshStatus);
    connect(m_state, &PlanDesignerState::confirmRequested, this, &PlanDesignerPage::askPreset);
    connect(&m_store, &AppStore::daysChanged, this, &PlanDesignerPage::rebuild);
    // This first pass runs while m_askedOverview is still false, so a missing overview shows as
    // loading and not as a failure.
    m_state->follow();
    rebuild();
    // The page needs the plan overview: it asks for it when nobody has, so that it ends in the
    // tour or its error, never in waiting.
    if (!PlanModel::shared().overview() && !PlanModel::shared().loading() && m_store.selectedTourID())
        PlanModel::shared().load(m_store);
    // From here on a missing overview counts as waiting only while the model is loading. With no
    // tour selected nothing is requested, and the rebuild below switches from the spinner to the
    // message with the retry button.
    m_askedOverview = true;
    rebuild();
}

// Joins what the day's cards take from the service, leaving out typed values. For Wi-Fi and doors
// it holds only whether something is stored: with a network name, no doors, text rights, no admin
// rights and no security types, the key reads like "2025-03-02|2025-03-02|t|-|EUR,USD|-|w|-". A
// changed value behind the same flag leaves the key alone; formChanged covers refilled forms.
QString PlanDesignerPage::dayKey() const
{
    const std::optional<PlanSheet> &sheet = m_state->sheet;
    if (!sheet)
        return {};
    QStringList parts{sheet->date, m_state->date, sheet->canText ? u"t"_qs : u"-"_qs, sheet->admin ? u"a"_qs : u"-"_qs,
                      sheet->currencies.join(u',')};
    for (const PlanKeyLabel &s : sheet->wifiSecurity)
        parts << s.key + s.label;
    parts << sheet->day.autoCurrency.value_or(u"-"_qs);
    parts << ((sheet->day.wifi && sheet->day.wifi->ssid && !sheet->day.wifi->ssid->isEmpty()) ? u"w"_qs : u"-"_qs);
    parts << ((sheet->day.doors && !sheet->day.doors->isEmpty()) ? u"d"_qs : u"-"_qs);
    return parts.join(u'|');
}

// Collects everything the upper column depends on, for comparison in rebuild(). Anything new shown
// there must be added here, or its change will not cause a redraw. Busy state and messages are
// left out because refreshStatus() applies them without rebuilding.
PlanDesignerPage::TopShown PlanDesignerPage::topShown() const
{
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    // Loading shows only while there is no tour or no sheet yet: a reload keeps the cards.
    const bool waiting = !overview && (PlanModel::shared().loading() || !m_askedOverview);
    const bool failed = !m_state->sheet && m_state->loaded;
    return {overview, waiting, failed, m_state->sheet, m_state->date, m_store.days()};
}

void PlanDesignerPage::rebuild()
{
    TopShown shown = topShown();
    // With an equal snapshot the upper cards stay as they are, but the day's cards are still
    // checked against their own key.
    if (shown == m_topShown) {
        rebuildDay();
        refreshStatus();
        return;
    }
    m_topShown = std::move(shown);
    PlanTourWidgets::clear(m_topColumn);
    // The list belongs to the cards just cleared; the new cards register their controls again
    // through the busy callback.
    m_busyControls.clear();
    const std::optional<PlanOverview> &overview = PlanModel::shared().overview();
    if (!overview) {
        if (PlanModel::shared().loading() || !m_askedOverview) {
            m_topColumn->addWidget(planPageLoading(L10n::t("Loading tour…")));
        } else {
            // The retry action captures the store itself, so it does not go through the page.
            AppStore *store = &m_store;
            auto *empty = new RBEmptyState(QStringLiteral("doc.richtext"), L10n::t("Tour not loaded"),
                                           L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                           QStringLiteral("arrow.clockwise"), false,
                                           [store] { PlanModel::shared().load(*store); });
            empty->setObjectName(QStringLiteral("tourNotLoaded"));
            empty->setMinimumHeight(240);
            m_topColumn->addWidget(empty);
        }
        m_dayKey.clear();
        PlanTourWidgets::clear(m_dayColumn);
        refreshStatus();
        return;
    }
    m_topColumn->addWidget(new RBCard(L10n::t("Day"), QStringLiteral("calendar"), 16, dayPickerCard(overview->tour)));
    const std::optional<PlanSheet> &sheet = m_state->sheet;
    auto busy = [this](QWidget *w) { m_busyControls << w; };
    if (!sheet) {
        if (m_state->loaded) {
            auto *empty = new RBEmptyState(QStringLiteral("doc.richtext"), L10n::t("Day sheet not loaded"),
                                           L10n::t("Check the connection and try again."), L10n::t("Try again"),
                                           QStringLiteral("arrow.clockwise"), false, [this] { m_state->load(); });
            empty->setMinimumHeight(240);
            m_topColumn->addWidget(empty);
        } else {
            m_topColumn->addWidget(planPageLoading(L10n::t("Loading day sheet…")));
        }
    } else if (sheet->admin) {
        using namespace PlanDesignerCards;
        m_topColumn->addWidget(new RBCard(L10n::t("Template"), QStringLiteral("square.on.square"), 16, presetsCard(*m_state, *sheet, busy)));
        m_topColumn->addWidget(new RBCard(L10n::t("Header"), QStringLiteral("photo"), 16, headerCard(*m_state, *sheet, busy)));
        m_topColumn->addWidget(new RBCard(L10n::t("Design"), QStringLiteral("paintbrush"), 16, designCard(*m_state, *sheet, busy)));
        m_topColumn->addWidget(new RBCard(L10n::t("Widgets"), QStringLiteral("square.grid.2x2"), 16, widgetsCard(*m_state, *sheet, busy)));
    }
    rebuildDay();
    refreshStatus();
}

void PlanDesignerPage::rebuildDay()
{
    // The day's cards hold what the user is typing: they are drawn again only when what they
    // show from the service changed, or when the form values were refilled.
    const QString key = dayKey();
    // An empty key never counts as unchanged. Clearing m_dayKey is therefore the way to force a
    // redraw.
    if (key == m_dayKey && !key.isEmpty())
        return;
    m_dayKey = key;
    PlanTourWidgets::clear(m_dayColumn);
    m_dayBusyControls.clear();
    const std::optional<PlanSheet> &sheet = m_state->sheet;
    if (!sheet || !PlanModel::shared().overview())
        return;
    auto busy = [this](QWidget *w) { m_dayBusyControls << w; };
    using namespace PlanDesignerCards;
    // The two rights are checked separately: text rights bring the day, Wi-Fi and doors cards,
    // admin rights the tour card, and a user may have both.
    if (sheet->canText) {
        m_dayColumn->addWidget(dayCard(*m_state, *sheet, busy));
        m_dayColumn->addWidget(wifiCard(*m_state, *sheet, busy));
        // The redraw is queued because it clears the column holding the doors card that asked for
        // it; done directly, it could delete the control whose handler is still running. The key
        // is cleared since rows added in the form do not alter it, and the status is refreshed so
        // the new controls pick up the busy state.
        m_dayColumn->addWidget(doorsCard(*m_state, *sheet, busy, [this] {
            QMetaObject::invokeMethod(this, [this] {
                m_dayKey.clear();
                rebuildDay();
                refreshStatus();
            }, Qt::QueuedConnection);
        }));
    }
    if (sheet->admin)
        m_dayColumn->addWidget(new RBCard(L10n::t("For the whole tour"), QStringLiteral("banknote"), 16, tourCard(*m_state, *sheet, busy)));
}

QWidget *PlanDesignerPage::dayPickerCard(const PlanTour &tour)
{
    QVBoxLayout *v = nullptr;
    QWidget *card = column(8, &v);
    auto *pickers = new QWidget;
    auto *flow = new RBFlowLayout(16, 8, pickers);
    QStringList texts, values;
    // Texts and values run in parallel: the same index must mean the same day in both.
    for (const QString &day : planTourDays(tour, m_store.days())) {
        texts << planDayLabel(day, m_store.days());
        values << day;
    }
    QComboBox *day = PlanTourWidgets::choice(texts, values, m_state->date, [this](const QString &value) {
        // Changing the day can rebuild this card and the combo box in it, so the change waits
        // until the box has finished its signal.
        QMetaObject::invokeMethod(this, [this, value] { m_state->setDate(value); }, Qt::QueuedConnection);
    });
    day->setObjectName(QStringLiteral("designerDay"));
    flow->addWidget(PlanTourWidgets::labelled(L10n::t("Day"), day));
    const std::optional<PlanSheet> &sheet = m_state->sheet;
    if (sheet && sheet->members && !sheet->members->isEmpty()) {
        QStringList who{L10n::t("Everyone")}, ids{QString()};
        for (const PlanPerson &m : *sheet->members) {
            // A member Ann in the group Crew is listed as "Ann (Crew)", one without a group by
            // name alone.
            who << (m.group ? m.name + QStringLiteral(" (") + *m.group + QLatin1Char(')') : m.name);
            ids << m.id;
        }
        // The choice is only stored. Nothing on the page is drawn from it, so no rebuild is needed
        // and no queued call either.
        QComboBox *printFor = PlanTourWidgets::choice(who, ids, m_state->printFor, [this](const QString &id) { m_state->printFor = id; });
        printFor->setObjectName(QStringLiteral("printFor"));
        flow->addWidget(PlanTourWidgets::labelled(L10n::t("Print for"), printFor));
    }
    v->addWidget(pickers);
    if (tour.pdf.value_or(false)) {
        auto *spinner = new RBProgressSpinner;
        m_spinner = spinner;
        QPushButton *preview = PlanTourWidgets::button(L10n::t("Preview PDF"), QStringLiteral("eye"), Look::Primary);
        preview->setObjectName(QStringLiteral("previewPdf"));
        preview->setEnabled(!m_state->date.isEmpty());
        connect(preview, &QPushButton::clicked, this, [this] { m_state->preview(); });
        m_preview = preview;
        v->addWidget(new RBButtonBar(spinner, {preview}));
    }
    return card;
}

void PlanDesignerPage::refreshStatus()
{
    // Controls can be deleted while they are still listed, hence the guarded pointers and the null
    // check.
    for (const QPointer<QWidget> &w : std::as_const(m_busyControls))
        if (w)
            w->setEnabled(!m_state->busy);
    for (const QPointer<QWidget> &w : std::as_const(m_dayBusyControls))
        if (w)
            w->setEnabled(!m_state->busy);
    // The spinner and the preview button are created only for a tour with PDF turned on, so either
    // may be unset.
    if (m_spinner)
        m_spinner->setVisible(m_state->busy);
    if (m_preview)
        m_preview->setEnabled(!m_state->date.isEmpty());
    // The cast relies on the constructor having stored a Toast in m_toast. The position is worked
    // out afterwards, because new text changes the size.
    static_cast<Toast *>(m_toast)->show(m_state->error, m_state->saved);
    placeToast();
}

void PlanDesignerPage::placeToast()
{
    m_toast->adjustSize();
    // Leaves at least 16 pixels on both sides. On a page of 900 by 700 a toast of 300 by 40 lands
    // at x 300, y 644; on a page 400 wide it is cut to 368.
    const int w = std::min(m_toast->sizeHint().width(), width() - 32);
    const int h = m_toast->sizeHint().height();
    m_toast->setGeometry((width() - w) / 2, height() - h - 16, w, h);
    m_toast->raise();
}

void PlanDesignerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the toast, so each resize has to place it again.
    placeToast();
}

void PlanDesignerPage::askPreset()
{
    // Does nothing without a pending preset, or while m_confirm still points to a dialog, so
    // repeated requests do not stack up.
    if (!m_state->confirmPreset || m_confirm)
        return;
    // Copied because confirmPreset is reset when the dialog finishes; the action keeps its own id
    // and does not depend on which of the two runs first.
    const PlanSheetPreset preset = *m_state->confirmPreset;
    // Replacing the layout is asked as a destructive step: Return keeps the layout.
    m_confirm = Ask::destructive(
        this, L10n::t("Replace the layout and design of this tour with ‘%@’?").replace(QStringLiteral("%@"), L10n::t(preset.name)),
        L10n::t("Your day data and texts stay."), L10n::t("Use"), this, [this, id = preset.id] {
            m_state->send(QStringLiteral("preset"), {{QStringLiteral("preset"), id}}, L10n::t("Template applied"), false);
        });
    m_confirm->setObjectName(QStringLiteral("presetConfirmation"));
    // Closing the dialog in any other way sends nothing.
    connect(m_confirm, &QDialog::finished, this, [this] { m_state->confirmPreset.reset(); });
}
