#include "plan/views/PlanDesignerCards.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSymbol.h"
#include "design/RBTextEditor.h"
#include "design/RBWidgets.h"
#include "design/PlanUpload.h"
#include "design/RBText.h"
#include "plan/PlanDesignerState.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using PlanTourWidgets::Look;
using PlanTourWidgets::column;

namespace {

// The tip serves as tooltip and as accessible name. Where several rows carry the same symbol, the
// caller sets a longer accessible name afterwards, as widgetsCard does for its arrows.
QPushButton *iconButton(const QString &icon, const QString &tip)
{
    auto *b = new QPushButton;
    b->setFlat(true);
    b->setIcon(RBSymbol::icon(icon));
    RBWidgets::setPlainToolTip(b, tip);
    b->setAccessibleName(tip); // the button draws only its symbol
    return b;
}

// "ocean blue" → "Ocean Blue".
QString capitalised(const QString &key)
{
    // The split keeps empty parts, so a double space survives the join unchanged. That is why an
    // empty word can turn up below and must be skipped before its first letter is touched.
    QStringList words = key.split(QLatin1Char(' '));
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// A filled circle with a ring: the accent swatches and the custom colour.
class Swatch : public QPushButton {
public:
    // The strong flag marks the colour in force: it gives the ring twice the width and a much
    // higher opacity. Both values are fixed for the life of the swatch, so a new choice needs a
    // new swatch.
    Swatch(const std::optional<QColor> &colour, bool strong) : m_colour(colour), m_strong(strong)
    {
        // The extra 4 makes room for the inset of 2 on each side in paintEvent. With a scaled size
        // of 20 the button is 24 wide and the circle is 20.
        const int d = Fs::scaled(20) + 4;
        setFixedSize(d, d);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // Without a colour the circle is still drawn, in the secondary label colour, so the swatch
        // stays visible and can be clicked.
        p.setBrush(m_colour.value_or(QColor(RB::secondaryLabel())));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        QColor ring = QColor(RB::label());
        ring.setAlphaF(m_strong ? 0.9 : 0.12);
        const qreal width = m_strong ? 2 : 1;
        p.setPen(QPen(ring, width));
        p.setBrush(Qt::NoBrush);
        // A pen paints half its width to each side of the path. Moving the path in by that half
        // keeps the ring within the disc: a ring 2 wide is drawn 1 further in, so its outer edge
        // meets the disc's edge.
        p.drawEllipse(r.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

private:
    std::optional<QColor> m_colour;
    bool m_strong;
};

} // namespace

// --- PlanSegRow ------------------------------------------------------------------------------

PlanSegRow::PlanSegRow(const QString &label, const QString &current, const QList<QPair<QString, QString>> &options,
                       std::function<void(const QString &)> set, QWidget *parent)
    : QWidget(parent)
{
    // A plain QBoxLayout, because resizeEvent switches its direction between side by side and
    // stacked.
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_label = PlanTourWidgets::secondary(label, false);
    // The label never holds the row wide: when it does not fit beside the control the row
    // stacks (see resizeEvent), so its width is the row's business.
    // Beside the control it takes its whole width; a minimum of one point lets the row stack
    // instead of widening.
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_label->setMinimumWidth(1);
    m_picker = new RBSegmentedPicker;
    m_picker->setAccessibleName(label);
    // The key is stored as the segment's value and comes back through activated, so set receives
    // the key and not the shown text.
    for (const auto &[key, text] : options)
        m_picker->addSegment(RBText::literal(text), key);
    m_picker->setValue(current);
    // The captured current is the one from construction, so a row shows a new choice only once it
    // has been built again. The picker is put back before set runs, because set may lead to this
    // row being replaced.
    connect(m_picker, &RBSegmentedPicker::activated, this, [this, current, set](const QVariant &value) {
        // The row shows what the service holds until the caller passes a new current key.
        m_picker->setValue(current);
        set(value.toString());
    });
    m_layout->addWidget(m_label);
    m_layout->addStretch(1);
    m_layout->addWidget(m_picker);
}

// Read from the layout itself, so there is no second flag that could disagree with what is shown.
bool PlanSegRow::stacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

void PlanSegRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label's width on one line is read while it is on one line: once it wraps, its size
    // hint is a guess at a good width for the wrapped text, and deciding by that would stack
    // and unstack the row in turn at widths between the two, for as long as it is shown.
    if (!m_label->wordWrap())
        m_labelLineWidth = m_label->sizeHint().width();
    // 12 is the row's spacing and 8 is slack on top of it. A label of 100 and a picker of 180 need
    // 300: at a width of 300 they stay side by side, at 299 they stack.
    const bool fits = m_labelLineWidth + 8 + 12 + m_picker->sizeHint().width() <= width();
    const QBoxLayout::Direction wanted = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Changes are made only when the direction flips. Changing a layout can cause another resize,
    // and this check lets that second pass end without doing anything. Word wrap is switched
    // together with the direction, which is what freezes m_labelLineWidth while the row is
    // stacked.
    if (m_layout->direction() != wanted) {
        m_layout->setDirection(wanted);
        m_layout->setSpacing(fits ? 12 : 4);
        m_label->setWordWrap(!fits);
        // Stacked, the picker would be free to fill the whole width; aligned left it keeps its
        // own. The empty alignment takes that back when the two stand side by side again.
        m_layout->setAlignment(m_picker, fits ? Qt::Alignment() : Qt::AlignLeft);
    }
}

// The row is made without a parent, so it belongs to the caller until it is added to a layout that
// sits on a widget.
PlanSegRow *planSeg(const QString &label, const QString &current, const QList<QPair<QString, QString>> &options,
                    std::function<void(const QString &)> set)
{
    return new PlanSegRow(label, current, options, std::move(set));
}

// --- PlanBandLogo ----------------------------------------------------------------------------

PlanBandLogo::PlanBandLogo(AppStore &store, const std::optional<QString> &path, const QString &artist, bool stamp,
                           QWidget *parent)
    : QWidget(parent), m_store(store)
{
    setFixedSize(Fs::scaled(160), Fs::scaled(60));
    setSource(path, artist, stamp);
}

// The same numbers as the fixed size set in the constructor; the two have to be changed together.
QSize PlanBandLogo::sizeHint() const
{
    return {Fs::scaled(160), Fs::scaled(60)};
}

// Can be called again on a living widget. The path and stamp decide whether a request is made,
// while the artist only affects what is drawn.
void PlanBandLogo::setSource(const std::optional<QString> &path, const QString &artist, bool stamp)
{
    m_artist = artist;
    // Path and stamp joined into one text: "/x" gives "/x1" with a stamp and "/x0" without. A key
    // is therefore never empty, so the first call differs from an empty m_key and loads.
    const QString key = path.value_or(QString()) + (stamp ? QLatin1Char('1') : QLatin1Char('0'));
    m_path = path;
    m_stamp = stamp;
    // fetch reads m_path and m_stamp, so both must be set before this point. An unchanged pair is
    // not requested again.
    if (key != m_key) {
        m_key = key;
        fetch();
    }
    // Needed even when the key is the same, because the artist may have changed and is drawn while
    // there is no image.
    update();
}

// Runs at once up to its first wait and is not awaited by setSource. Everything after the wait
// must therefore expect that the widget is gone or has moved on to another source.
QCoro::Task<> PlanBandLogo::fetch()
{
    const quint64 run = ++m_run; // a newer key wins over a run still under way
    // Without a path or a stored logo the image is dropped, and paintEvent falls back to the
    // artist's name. The run number has already gone up by then, so an answer still on its way
    // cannot bring the old logo back.
    if (!m_path || !m_stamp) {
        m_image = QImage();
        update();
        co_return;
    }
    // The widget can be deleted while the request runs. Until self has been checked, only locals
    // may be used, which is why the catch below sets a local flag and nothing else.
    QPointer<PlanBandLogo> self = this;
    QByteArray bytes;
    bool ok = true;
    try {
        bytes = co_await m_store.send(*m_path, QStringLiteral("GET"));
    } catch (const std::exception &) {
        ok = false;
    }
    // The order matters: m_run is a member, so it may be read only after self has been found
    // alive.
    if (!self || run != m_run || !ok)
        co_return; // a failed request keeps what was shown
    // Bytes that are no readable image give a null QImage, and the name is drawn instead.
    // imageLoaded is emitted in that case too, so it tells that an answer was taken in and not
    // that a logo is visible.
    m_image = QImage::fromData(bytes);
    update();
    emit imageLoaded();
}

// Draws a white plate with a thin outline in any theme, then the loaded logo, or the artist's name
// when there is none.
void PlanBandLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel inwards puts the outline, 1 wide, exactly on one row of pixels; on the bare
    // edge it would be smeared over two and partly cut off.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    shape.addRoundedRect(r, 8, 8);
    p.fillPath(shape, Qt::white);
    p.setPen(QPen(QColor(RB::stroke()), 1));
    p.drawPath(shape);
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    if (!m_image.isNull()) {
        // The logo is fitted into the plate less 6 on each side, and small images are enlarged as
        // well. On a plate of 160 by 60 the inner area is 148 by 48, so an image of 400 by 100 is
        // drawn at 148 by 37.
        const QSize size = m_image.size().scaled(inner.size(), Qt::KeepAspectRatio);
        const QRect target(inner.center() - QPoint(size.width() / 2, size.height() / 2), size);
        p.drawImage(target, m_image);
        return;
    }
    QFont font = Fs::headline();
    const QString text = m_artist.toUpper();
    // Shrinks to half its size at most to fit on one line.
    for (int size = font.pixelSize(); size > font.pixelSize() / 2; --size) {
        QFont trial = font;
        trial.setPixelSize(size);
        if (QFontMetrics(trial).horizontalAdvance(text) <= inner.width()) {
            font = trial;
            break;
        }
        font = trial;
    }
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 178));
    p.drawText(inner, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, inner.width()));
}

// --- The cards -------------------------------------------------------------------------------

namespace PlanDesignerCards {

// Only the first ten characters are tested and formatted, so a time behind the day does no harm. A
// text that does not start with a day is returned whole, not cut to ten characters.
QString dayTitle(const QString &date)
{
    return DayFormat::iso(date.left(10)) ? DayFormat::shortText(date.left(10)) : date;
}

// Nothing is sent from this card. A click leaves the chosen preset in the state and asks for
// confirmation, and whoever handles confirmRequested carries on from there.
QWidget *presetsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    card->layout()->addWidget(planNote(L10n::t(
        "A starting point for widgets, order, widths, print and design of this tour. You can change everything afterwards.")));
    const QList<PlanSheetPreset> presets = sheet.presets.value_or(QList<PlanSheetPreset>{});
    for (const PlanSheetPreset &preset : presets) {
        // The divider goes above each preset but the first, told apart by its id, so the ids have
        // to differ. first() is reached only inside the loop, where the list cannot be empty.
        if (preset.id != presets.first().id)
            card->layout()->addWidget(planDivider());
        auto *line = new QWidget;
        auto *h = RBBox::row(line, 12);
        auto *text = column(1);
        QLabel *name = RBWidgets::textLabel(L10n::t(preset.name), false);
        name->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
        text->layout()->addWidget(name);
        if (preset.desc) {
            QLabel *desc = PlanTourWidgets::secondary(L10n::t(*preset.desc), true);
            desc->setFont(Fs::system(Fs::scaled(12)));
            text->layout()->addWidget(desc);
        }
        h->addWidget(text, 1);
        QPushButton *use = PlanTourWidgets::button(L10n::t("Use"), QString(), Look::Secondary);
        use->setObjectName(QStringLiteral("preset-") + preset.id);
        // Every preset has its "Use": a reader hears which one.
        use->setAccessibleName(L10n::t("Use") + QStringLiteral(": ") + L10n::t(preset.name));
        // The preset is captured as a copy because the local list is gone by the time of the
        // click. It is stored before the signal goes out, so a handler finds it in place.
        QObject::connect(use, &QPushButton::clicked, &state, [&state, preset] {
            state.confirmPreset = preset;
            emit state.confirmRequested();
        });
        busy(use);
        h->addWidget(use);
        card->layout()->addWidget(line);
    }
    return card;
}

// The logo block below the band choice is built only while the stored choice is the logo.
// Switching the choice sends it first, and the block appears or goes when the card is built from
// the answer.
QWidget *headerCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    QString label = L10n::t("Band");
    if (sheet.artist)
        label += QStringLiteral(": ") + *sheet.artist;
    // A sheet without a band passes "none", which is the key of neither segment.
    PlanSegRow *band = planSeg(label, sheet.band.value_or(QStringLiteral("none")),
                               {{QStringLiteral("name"), L10n::t("Name")}, {QStringLiteral("logo"), L10n::t("Logo")}},
                               [&state](const QString &key) {
                                   state.send(QStringLiteral("settings"), {{QStringLiteral("sheet_band"), key}}, std::nullopt, false);
                               });
    band->setObjectName(QStringLiteral("band"));
    card->layout()->addWidget(band);
    // A band that is not set compares unequal to the text, so it needs no check of its own.
    if (sheet.band == QStringLiteral("logo")) {
        const bool stored = sheet.bandLogo.value_or(false);
        auto *line = new QWidget;
        auto *h = RBBox::row(line, 12);
        auto *logo = new PlanBandLogo(state.store(), sheet.bandLogoUrl, sheet.artist.value_or(QString()), stored);
        logo->setObjectName(QStringLiteral("bandLogo"));
        h->addWidget(logo);
        auto *buttons = column(4);
        QPushButton *upload = PlanTourWidgets::button(stored ? L10n::t("Replace") : L10n::t("Upload band logo"), QString(),
                                                      Look::Secondary);
        upload->setObjectName(QStringLiteral("uploadLogo"));
        // The window is asked for at the click, not here: while the card is being built, the
        // button does not yet sit in the window that is to own the file dialog.
        QObject::connect(upload, &QPushButton::clicked, &state, [&state, upload] { uploadLogo(state, upload->window()); });
        busy(upload);
        buttons->layout()->addWidget(upload);
        // Remove is offered only when a logo is stored; the same flag decides between the captions
        // "Replace" and "Upload band logo".
        if (stored) {
            QPushButton *remove = PlanTourWidgets::button(L10n::t("Remove"), QString(), Look::Borderless);
            remove->setObjectName(QStringLiteral("removeLogo"));
            RBWidgets::setForeground(remove, RB::danger());
            QObject::connect(remove, &QPushButton::clicked, &state, [&state] { removeLogo(state); });
            busy(remove);
            buttons->layout()->addWidget(remove);
        }
        h->addWidget(buttons);
        h->addStretch(1);
        card->layout()->addWidget(line);
        card->layout()->addWidget(planNote(L10n::t("The band logo is used for every tour of %@. Without a logo the name is shown.")
                                               .replace(QStringLiteral("%@"), sheet.artist.value_or(QString()))));
    }
    card->layout()->addWidget(planDivider());
    QLabel *org = planNote(sheet.orgLogo.value_or(false) ? L10n::t("Your management logo sits top right on every day sheet.")
                                                          : L10n::t("No management logo yet."));
    // Stays null for anyone who is not an administrator of the organisation and is handed to the
    // row like that, so PlanTourWidgets::row has to accept a null entry.
    QPushButton *settings = nullptr;
    if (sheet.orgAdmin.value_or(false)) {
        settings = new QPushButton(RBText::literal(L10n::t("Change in Settings")));
        settings->setObjectName(QStringLiteral("managementSettings"));
        settings->setFlat(true);
        settings->setFont(Fs::caption());
        RBWidgets::setForeground(settings, RB::accent());
        RBWidgets::setPlainToolTip(settings, L10n::t("Opens the management settings in the browser"));
        QObject::connect(settings, &QPushButton::clicked, &state,
                         [&state] { state.store().openWeb(QStringLiteral("/settings/management")); });
    }
    card->layout()->addWidget(PlanTourWidgets::row({org, settings}));
    return card;
}

// Each control here sends its own change at once; there is no draft and no Save, except for the
// hex text, which waits in the state until it is applied.
QWidget *designCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    // Builds a row that sends one design key with the chosen value. The key is copied into the
    // handler, which lives longer than this call, and also names the widget, as in "design-size".
    auto designRow = [&state](const QString &label, const QString &key, const QString &current,
                              const QList<QPair<QString, QString>> &options) {
        PlanSegRow *row = planSeg(label, current, options, [&state, key](const QString &value) {
            state.design({{key, value}});
        });
        row->setObjectName(QStringLiteral("design-") + key);
        return row;
    };
    // A sheet that names no mode counts as black and white, which also hides the accent colours
    // below.
    const QString mode = sheet.mode.value_or(QStringLiteral("bw"));
    card->layout()->addWidget(designRow(L10n::t("Print"), QStringLiteral("sheet_mode"), mode,
                                        {{QStringLiteral("bw"), L10n::t("Black & white")}, {QStringLiteral("color"), L10n::t("Colour")}}));
    card->layout()->addWidget(
        planNote(L10n::t("Black & white saves ink: white paper, black text, thin lines. Colour is the full look.")));
    // Without a style there are no values to show, so the card ends after the print choice. The
    // code below relies on this when it dereferences the style.
    if (!sheet.style)
        return card;
    const PlanSheetStyle &style = *sheet.style;
    // The accents appear only in colour mode. Since mode is the stored value, picking "Colour"
    // shows them once the card has been rebuilt and not at the click.
    if (mode == QStringLiteral("color")) {
        auto *accent = column(4);
        accent->setObjectName(QStringLiteral("accentRow"));
        accent->layout()->addWidget(PlanTourWidgets::secondary(L10n::t("Accent colour")));
        auto *swatches = new QWidget;
        auto *flow = new RBFlowLayout(8, 8, swatches);
        for (const PlanAccent &a : sheet.accents.value_or(QList<PlanAccent>{})) {
            auto *swatch = new Swatch(planHex(a.hex), style.accent == a.key);
            swatch->setObjectName(QStringLiteral("accent-") + a.key);
            // The property makes the selection readable from outside. Painting does not use it:
            // the ring follows the flag given to the constructor.
            swatch->setProperty("strong", style.accent == a.key);
            RBWidgets::setPlainToolTip(swatch, L10n::t(capitalised(a.key)));
            swatch->setAccessibleName(L10n::t(capitalised(a.key)));
            // The handler needs a copy of its own, because the accent it comes from belongs to a
            // list that ends with the loop.
            const QString key = a.key;
            QObject::connect(swatch, &QPushButton::clicked, &state, [&state, key] { state.design({{QStringLiteral("accent"), key}}); });
            flow->addWidget(swatch);
        }
        auto *own = new QWidget;
        auto *h = RBBox::row(own, 4);
        // All three conditions are needed: a hex text may be present while one of the named
        // accents is in force. This swatch only shows the colour, and no handler is connected to
        // it.
        if (style.accent == QStringLiteral("custom") && style.accentHex && !style.accentHex->isEmpty()) {
            auto *custom = new Swatch(planHex(*style.accentHex), true);
            custom->setObjectName(QStringLiteral("customAccent"));
            h->addWidget(custom);
        }
        // Filled from the state and not from the style, so that a half-typed code survives a
        // rebuild of the card.
        auto *field = new QLineEdit(state.hex);
        field->setObjectName(QStringLiteral("hex"));
        field->setAccessibleName(L10n::t("Own colour as hex code"));
        field->setPlaceholderText(QStringLiteral("#13D47F"));
        field->setFixedWidth(Fs::scaled(90));
        RBWidgets::setPlainToolTip(field, L10n::t("Own colour as hex code"));
        QPushButton *use = PlanTourWidgets::button(L10n::t("Use"), QString(), Look::Secondary);
        use->setObjectName(QStringLiteral("useHex"));
        // Sets the starting state by hand, because textEdited reports only what the user types and
        // not the text the field was created with.
        use->setEnabled(!state.hex.isEmpty());
        // Shared by the button and by Return in the field. The button is disabled for an empty
        // text but Return is not, hence the check here. The accent key and the hex text go out in
        // one request, so the service never has "custom" without its colour from here.
        auto apply = [&state] {
            if (state.hex.isEmpty())
                return;
            state.design({{QStringLiteral("accent"), QStringLiteral("custom")}, {QStringLiteral("accent_hex"), state.hex}});
        };
        // The button is the context of this connection, so the handler is dropped with the button
        // and never reaches one that is gone.
        QObject::connect(field, &QLineEdit::textEdited, use, [&state, use](const QString &text) {
            state.hex = text;
            use->setEnabled(!text.isEmpty());
        });
        QObject::connect(field, &QLineEdit::returnPressed, &state, apply);
        QObject::connect(use, &QPushButton::clicked, &state, apply);
        h->addWidget(field);
        h->addWidget(use);
        flow->addWidget(own);
        accent->layout()->addWidget(swatches);
        card->layout()->addWidget(accent);
    }
    card->layout()->addWidget(planDivider());
    card->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Text and tables")));
    const QString normal = L10n::t("Normal");
    card->layout()->addWidget(designRow(L10n::t("Text size"), QStringLiteral("size"), style.size,
                                        {{QStringLiteral("compact"), L10n::t("Compact")}, {QStringLiteral("normal"), normal},
                                         {QStringLiteral("large"), L10n::t("Large")}}));
    card->layout()->addWidget(designRow(L10n::t("Table lines"), QStringLiteral("lines"), style.lines,
                                        {{QStringLiteral("lines"), L10n::t("Grid lines")}, {QStringLiteral("zebra"), L10n::t("Zebra")},
                                         {QStringLiteral("none"), L10n::t("None")}}));
    card->layout()->addWidget(designRow(L10n::t("Spacing"), QStringLiteral("spacing"), style.spacing,
                                        {{QStringLiteral("tight"), L10n::t("Tight")}, {QStringLiteral("normal"), normal},
                                         {QStringLiteral("roomy"), L10n::t("Roomy")}}));
    card->layout()->addWidget(designRow(L10n::t("Page margins"), QStringLiteral("margin"), style.margin,
                                        {{QStringLiteral("narrow"), L10n::t("Narrow")}, {QStringLiteral("normal"), normal},
                                         {QStringLiteral("wide"), L10n::t("Wide")}}));
    card->layout()->addWidget(planDivider());
    card->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Header and footer")));
    card->layout()->addWidget(designRow(L10n::t("City and date size"), QStringLiteral("city"), style.city,
                                        {{QStringLiteral("s"), L10n::t("Small")}, {QStringLiteral("m"), L10n::t("Medium")},
                                         {QStringLiteral("l"), L10n::t("Large")}}));
    // Each entry holds the text to translate, the design key and the stored value. A new switch
    // needs only another entry here, as the loop does the rest.
    const QList<std::tuple<const char *, QString, bool>> switches{
        {"Management logo in the header", QStringLiteral("org_logo"), style.orgLogo},
        {"Page number in the footer", QStringLiteral("footer_page"), style.footerPage},
        {"Tour name in the footer", QStringLiteral("footer_tour"), style.footerTour}};
    for (const auto &[text, key, on] : switches) {
        auto *box = new QCheckBox(L10n::t(text));
        box->setObjectName(QStringLiteral("design-") + key);
        box->setChecked(on);
        // Copies for the handler, because the list it would otherwise refer to ends with this
        // function.
        const QString k = key;
        const bool stored = on;
        // clicked is used because setChecked does not emit it; with toggled, putting the box back
        // would run this handler again. If the stored value is on and the user clicks, value is
        // false: the box returns to on and false is sent.
        QObject::connect(box, &QCheckBox::clicked, &state, [&state, box, k, stored](bool value) {
            box->setChecked(stored); // shows the stored value until the answer arrives
            state.design({{k, value}});
        });
        card->layout()->addWidget(box);
    }
    QPushButton *reset = PlanTourWidgets::button(L10n::t("Reset design"), QString(), Look::Secondary);
    reset->setObjectName(QStringLiteral("resetDesign"));
    QObject::connect(reset, &QPushButton::clicked, &state,
                     [&state] { state.send(QStringLiteral("design"), {{QStringLiteral("reset"), true}}, std::nullopt, false); });
    // Only buttons are handed to busy. The rows and boxes above are left out and show the stored
    // value instead while a request runs.
    busy(reset);
    card->layout()->addWidget(new RBButtonBar(planNote(L10n::t("The design applies to the whole tour.")), {reset}));
    return card;
}

QWidget *widgetsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    card->layout()->addWidget(planNote(L10n::t("The header is always on top. Use the arrows to change the order, blocks without "
                                               "data are not printed. Two neighbouring half-width blocks stand side by side.")));
    const QList<PlanWidget> widgets = sheet.widgets.value_or(QList<PlanWidget>{});
    auto *rows = column(0);
    for (int i = 0; i < widgets.size(); ++i) {
        const PlanWidget &w = widgets.at(i);
        if (i > 0)
            rows->layout()->addWidget(planDivider());
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("widget-") + w.id);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(8);
        auto *on = new QCheckBox;
        on->setObjectName(QStringLiteral("on"));
        on->setAccessibleName(L10n::t(w.name)); // the block it shows or leaves out
        on->setChecked(w.on);
        RBWidgets::setPlainToolTip(on, w.on ? L10n::t("Shown on the day sheet") : L10n::t("Not on the day sheet"));
        const QString id = w.id;
        const bool stored = w.on;
        QObject::connect(on, &QCheckBox::clicked, &state, [&state, on, id, stored](bool value) {
            on->setChecked(stored);
            state.layout({std::pair(id, value), std::nullopt, std::nullopt});
        });
        h->addWidget(on);
        // The name and hint wrap: beside the width choice and the arrows they are what gives way
        // in a narrow window.
        auto *text = column(1);
        QLabel *name = RBWidgets::textLabel(L10n::t(w.name), true);
        name->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
        text->layout()->addWidget(name);
        if (w.hint && !w.hint->isEmpty()) {
            QLabel *hint = PlanTourWidgets::secondary(L10n::t(*w.hint), true);
            hint->setFont(Fs::system(Fs::scaled(10)));
            RBWidgets::setPlainToolTip(hint, L10n::t(*w.hint));
            text->layout()->addWidget(hint);
        }
        if (!w.on)
            RBWidgets::setOpacity(text, 0.55);
        h->addWidget(text, 1);
        if (w.flex) {
            auto *width = new RBSegmentedPicker;
            width->setObjectName(QStringLiteral("kind"));
            width->setAccessibleName(L10n::t(w.name)); // the block whose width it chooses
            width->addSegment(L10n::t("Full width"), QStringLiteral("wide"));
            width->addSegment(L10n::t("Half width"), QStringLiteral("box"));
            width->setValue(w.kind);
            const QString kind = w.kind;
            QObject::connect(width, &RBSegmentedPicker::activated, &state, [&state, width, id, kind](const QVariant &value) {
                width->setValue(kind);
                state.layout({std::nullopt, std::pair(id, value.toString()), std::nullopt});
            });
            h->addWidget(width);
        }
        QPushButton *up = iconButton(QStringLiteral("arrow.up"), L10n::t("Move up"));
        up->setObjectName(QStringLiteral("up"));
        QPushButton *down = iconButton(QStringLiteral("arrow.down"), L10n::t("Move down"));
        down->setObjectName(QStringLiteral("down"));
        up->setAccessibleName(L10n::t("Move up") + QStringLiteral(": ") + L10n::t(w.name));
        down->setAccessibleName(L10n::t("Move down") + QStringLiteral(": ") + L10n::t(w.name));
        QObject::connect(up, &QPushButton::clicked, &state, [&state, i] { state.layout({std::nullopt, std::nullopt, std::pair(i, -1)}); });
        QObject::connect(down, &QPushButton::clicked, &state, [&state, i] { state.layout({std::nullopt, std::nullopt, std::pair(i, 1)}); });
        // First and last rows keep their arrow disabled whatever the busy state.
        if (i > 0)
            busy(up);
        else
            up->setEnabled(false);
        if (i < widgets.size() - 1)
            busy(down);
        else
            down->setEnabled(false);
        h->addWidget(up);
        h->addWidget(down);
        rows->layout()->addWidget(line);
    }
    card->layout()->addWidget(rows);
    if (sheet.orgAdmin.value_or(false)) {
        PlanSegRow *scope = planSeg(L10n::t("Applies to"), state.scopeOrg ? QStringLiteral("org") : QStringLiteral("tour"),
                                    {{QStringLiteral("tour"), L10n::t("This tour")}, {QStringLiteral("org"), L10n::t("All tours")}},
                                    [&state](const QString &key) {
                                        state.scopeOrg = key == QStringLiteral("org");
                                        emit state.sheetChanged(); // redraws the row; nothing is sent
                                    });
        scope->setObjectName(QStringLiteral("scope"));
        card->layout()->addWidget(scope);
        card->layout()->addWidget(planNote(L10n::t("All tours replaces the layout of every tour of your company.")));
    }
    if (sheet.customLayout.value_or(false)) {
        QPushButton *standard = PlanTourWidgets::button(
            L10n::t("Use the standard of %@").replace(QStringLiteral("%@"), sheet.orgName.value_or(QString())), QString(),
            Look::Secondary);
        standard->setObjectName(QStringLiteral("resetLayout"));
        QObject::connect(standard, &QPushButton::clicked, &state,
                         [&state] { state.send(QStringLiteral("layout"), {{QStringLiteral("reset"), true}}, std::nullopt, false); });
        busy(standard);
        card->layout()->addWidget(PlanTourWidgets::row({standard}));
    }
    return card;
}

namespace {

// The day replaces "%@" after the translation, so each language can put it where its sentence
// needs it.
RBCard *dayCardFrame(const char *title, const QString &icon, const QString &date, QWidget *content)
{
    return new RBCard(L10n::t(title).replace(QStringLiteral("%@"), dayTitle(date)), icon, 16, content);
}

} // namespace

QWidget *dayCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    const int minH = Fs::scaled(70);
    auto *editor = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, minH, std::max(minH, Fs::scaled(140)));
    editor->setObjectName(QStringLiteral("freeText"));
    editor->editor()->setAccessibleName(L10n::t("Free text"));
    editor->setText(state.freeText);
    QObject::connect(editor, &RBTextEditor::textChanged, &state, [&state](const QString &text) {
        state.freeText = text;
        state.markEdited(PlanDesignerState::Group::Day);
    });
    card->layout()->addWidget(editor);
    card->layout()->addWidget(planNote(L10n::t("Anything else for today: bus call, merch count, dress code …")));
    QString automatic = L10n::t("Automatic");
    if (sheet.day.autoCurrency)
        automatic += QStringLiteral(" (") + *sheet.day.autoCurrency + QLatin1Char(')');
    QStringList texts{automatic}, values{QString()};
    for (const QString &code : sheet.currencies) {
        texts << code;
        values << code;
    }
    QComboBox *currency = PlanTourWidgets::choice(texts, values, state.dayCurrency, [&state](const QString &code) {
        state.dayCurrency = code;
        state.markEdited(PlanDesignerState::Group::Day);
    });
    currency->setObjectName(QStringLiteral("dayCurrency"));
    auto *currencyColumn = column(2);
    currencyColumn->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("Local currency"), currency));
    currencyColumn->layout()->addWidget(planNote(L10n::t("Found from the country of the venue. Choose one if it is wrong.")));
    card->layout()->addWidget(currencyColumn);
    QPushButton *save = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Secondary);
    save->setObjectName(QStringLiteral("saveDay"));
    // Each card of the day has its own "Save": a reader hears which one.
    save->setAccessibleName(L10n::t("Save free text"));
    QObject::connect(save, &QPushButton::clicked, &state, [&state] {
        state.send(QStringLiteral("day"), {{QStringLiteral("free_text"), state.freeText}, {QStringLiteral("currency"), state.dayCurrency}},
                   L10n::t("Saved"), true);
    });
    busy(save);
    card->layout()->addWidget(new RBButtonBar(nullptr, {save}));
    return dayCardFrame("Free text for %@", QStringLiteral("text.alignleft"), state.date, card);
}

QWidget *wifiCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    auto edited = [&state] { state.markEdited(PlanDesignerState::Group::Wifi); };
    auto *ssid = new QLineEdit(state.ssid);
    ssid->setObjectName(QStringLiteral("ssid"));
    ssid->setAccessibleName(L10n::t("Network name"));
    ssid->setPlaceholderText(L10n::t("e.g. Venue-Guest"));
    ssid->setMinimumWidth(Fs::scaled(260));
    QObject::connect(ssid, &QLineEdit::textEdited, &state, [&state, edited](const QString &t) {
        state.ssid = t;
        edited();
    });
    card->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("Network name"), ssid));
    auto *password = new QLineEdit(state.wifiPass);
    password->setObjectName(QStringLiteral("wifiPass"));
    password->setAccessibleName(L10n::t("Password"));
    password->setMinimumWidth(Fs::scaled(260));
    QObject::connect(password, &QLineEdit::textEdited, &state, [&state, edited](const QString &t) {
        state.wifiPass = t;
        edited();
    });
    card->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("Password"), password));
    auto *options = new QWidget;
    auto *flow = new RBFlowLayout(16, 8, options);
    QStringList texts, values;
    for (const PlanKeyLabel &security : sheet.wifiSecurity) {
        texts << L10n::t(security.label);
        values << security.key;
    }
    QComboBox *security = PlanTourWidgets::choice(texts, values, state.wifiSec, [&state, edited](const QString &key) {
        state.wifiSec = key;
        edited();
    });
    security->setObjectName(QStringLiteral("wifiSec"));
    flow->addWidget(PlanTourWidgets::labelled(L10n::t("Security"), security));
    auto *hidden = new QCheckBox(L10n::t("Hidden network"));
    hidden->setObjectName(QStringLiteral("wifiHidden"));
    hidden->setChecked(state.wifiHidden);
    QObject::connect(hidden, &QCheckBox::toggled, &state, [&state, edited](bool on) {
        state.wifiHidden = on;
        edited();
    });
    flow->addWidget(hidden);
    card->layout()->addWidget(options);
    card->layout()->addWidget(planNote(L10n::t("The day sheet shows name and password large, plus a QR code that connects the "
                                               "phone when scanned with the camera.")));
    QPushButton *clear = nullptr;
    if (sheet.day.wifi && sheet.day.wifi->ssid && !sheet.day.wifi->ssid->isEmpty()) {
        clear = PlanTourWidgets::button(L10n::t("Clear"), QString(), Look::Borderless);
        clear->setObjectName(QStringLiteral("clearWifi"));
        clear->setAccessibleName(L10n::t("Clear WiFi"));
        RBWidgets::setPlainToolTip(clear, L10n::t("Remove the WiFi of this day"));
        QObject::connect(clear, &QPushButton::clicked, &state,
                         [&state] { state.send(QStringLiteral("wifi"), {{QStringLiteral("clear"), true}}, L10n::t("Saved"), true); });
        busy(clear);
    }
    QPushButton *save = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Secondary);
    save->setObjectName(QStringLiteral("saveWifi"));
    save->setAccessibleName(L10n::t("Save WiFi"));
    QObject::connect(save, &QPushButton::clicked, &state, [&state] {
        state.send(QStringLiteral("wifi"),
                   {{QStringLiteral("wifi_ssid"), state.ssid}, {QStringLiteral("wifi_password"), state.wifiPass},
                    {QStringLiteral("wifi_security"), state.wifiSec}, {QStringLiteral("wifi_hidden"), state.wifiHidden}},
                   L10n::t("Saved"), true);
    });
    busy(save);
    card->layout()->addWidget(new RBButtonBar(clear, {save}));
    return dayCardFrame("WiFi for %@", QStringLiteral("wifi"), state.date, card);
}

QWidget *doorsCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy, const std::function<void()> &rebuild)
{
    auto *card = column(8);
    auto edited = [&state] { state.markEdited(PlanDesignerState::Group::Doors); };
    int number = 0;
    for (const PlanDoorDraft &door : std::as_const(state.doors)) {
        const QUuid id = door.id;
        auto *label = new QLineEdit(door.label);
        label->setObjectName(QStringLiteral("doorLabel"));
        label->setAccessibleName(L10n::t("Name"));
        label->setPlaceholderText(L10n::t("e.g. Backstage door"));
        auto *code = new QLineEdit(door.code);
        code->setObjectName(QStringLiteral("doorCode"));
        code->setAccessibleName(L10n::t("Code"));
        code->setPlaceholderText(L10n::t("e.g. 2341"));
        code->setMaximumWidth(Fs::scaled(160));
        auto find = [&state, id]() -> PlanDoorDraft * {
            for (PlanDoorDraft &d : state.doors)
                if (d.id == id)
                    return &d;
            return nullptr;
        };
        QObject::connect(label, &QLineEdit::textEdited, &state, [find, edited](const QString &t) {
            if (PlanDoorDraft *d = find()) {
                d->label = t;
                edited();
            }
        });
        QObject::connect(code, &QLineEdit::textEdited, &state, [find, edited](const QString &t) {
            if (PlanDoorDraft *d = find()) {
                d->code = t;
                edited();
            }
        });
        QPushButton *remove = iconButton(QStringLiteral("xmark"), L10n::t("Remove row"));
        remove->setObjectName(QStringLiteral("removeDoor"));
        QObject::connect(remove, &QPushButton::clicked, &state, [&state, id, edited, rebuild] {
            state.doors.removeIf([id](const PlanDoorDraft &d) { return d.id == id; });
            edited();
            rebuild();
        });
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("door"));
        auto *h = RBBox::row(line, 8);
        h->addWidget(label, 1);
        h->addWidget(code);
        h->addWidget(remove);
        card->layout()->addWidget(line);
        // Every door has the same fields and "Remove row": each is heard with its door, by its
        // place and by its name once typed (not while typing, when readers would repeat it).
        const QString place = planFill("Door %d", {QString::number(++number)});
        auto nameRow = [line, place](const QString &name) {
            RBAccessible::nameAfter(line, name.trimmed().isEmpty() ? place : place + QStringLiteral(" · ") + name.trimmed());
        };
        nameRow(door.label);
        QObject::connect(label, &QLineEdit::editingFinished, line, [label, nameRow] { nameRow(label->text()); });
    }
    card->layout()->addWidget(planNote(L10n::t("Printed as its own block on the day sheet. Empty rows are left out.")));
    QPushButton *add = PlanTourWidgets::button(L10n::t("Add row"), QStringLiteral("plus"), Look::Borderless);
    add->setObjectName(QStringLiteral("addDoor"));
    add->setEnabled(state.doors.size() < 20);
    QObject::connect(add, &QPushButton::clicked, &state, [&state, edited, rebuild] {
        state.doors << PlanDoorDraft{};
        edited();
        rebuild();
    });
    auto *bar = new RBButtonBar(add, {});
    if (sheet.day.doors && !sheet.day.doors->isEmpty()) {
        QPushButton *clear = PlanTourWidgets::button(L10n::t("Clear"), QString(), Look::Borderless);
        clear->setObjectName(QStringLiteral("clearDoors"));
        clear->setAccessibleName(L10n::t("Clear door codes"));
        RBWidgets::setPlainToolTip(clear, L10n::t("Remove all door codes of this day"));
        QObject::connect(clear, &QPushButton::clicked, &state,
                         [&state] { state.send(QStringLiteral("doors"), {{QStringLiteral("clear"), true}}, L10n::t("Saved"), true); });
        busy(clear);
        bar->addTrailing(clear);
    }
    QPushButton *save = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Secondary);
    save->setObjectName(QStringLiteral("saveDoors"));
    save->setAccessibleName(L10n::t("Save door codes"));
    QObject::connect(save, &QPushButton::clicked, &state, [&state] {
        QJsonArray doors;
        for (const PlanDoorDraft &d : std::as_const(state.doors))
            doors.append(QJsonObject{{QStringLiteral("label"), d.label}, {QStringLiteral("code"), d.code}});
        state.send(QStringLiteral("doors"), {{QStringLiteral("doors"), doors}}, L10n::t("Saved"), true);
    });
    busy(save);
    bar->addTrailing(save);
    card->layout()->addWidget(bar);
    return dayCardFrame("Door codes & keys for %@", QStringLiteral("key"), state.date, card);
}

QWidget *tourCard(PlanDesignerState &state, const PlanSheet &sheet, const Busy &busy)
{
    auto *card = column(8);
    auto edited = [&state] { state.markEdited(PlanDesignerState::Group::Tour); };
    auto *fx = new QCheckBox(L10n::t("Convert local money at the daily rate"));
    fx->setObjectName(QStringLiteral("tourFx"));
    fx->setChecked(state.fx);
    QObject::connect(fx, &QCheckBox::toggled, &state, [&state, edited](bool on) {
        state.fx = on;
        edited();
    });
    card->layout()->addWidget(fx);
    QComboBox *currency = PlanTourWidgets::choice(sheet.currencies, sheet.currencies, state.homeCurrency,
                                                  [&state, edited](const QString &code) {
                                                      state.homeCurrency = code;
                                                      edited();
                                                  });
    currency->setObjectName(QStringLiteral("tourCurrency"));
    card->layout()->addWidget(PlanTourWidgets::labelled(L10n::t("Home currency"), currency));
    card->layout()->addWidget(planNote(
        L10n::t("Rates from the European Central Bank, updated every day. Shown only where the local money is different.")));
    card->layout()->addWidget(planDivider());
    card->layout()->addWidget(PlanTourWidgets::heading(L10n::t("Text on every day sheet")));
    const int minH = Fs::scaled(60);
    auto *editor = new RBTextEditor(std::nullopt, std::nullopt, std::nullopt, false, minH, std::max(minH, Fs::scaled(120)));
    editor->setObjectName(QStringLiteral("tourText"));
    editor->editor()->setAccessibleName(L10n::t("Text on every day sheet"));
    editor->setText(state.tourText);
    QObject::connect(editor, &RBTextEditor::textChanged, &state, [&state, edited](const QString &text) {
        state.tourText = text;
        edited();
    });
    card->layout()->addWidget(editor);
    QPushButton *save = PlanTourWidgets::button(L10n::t("Save"), QString(), Look::Secondary);
    save->setObjectName(QStringLiteral("saveTour"));
    save->setAccessibleName(L10n::t("Save settings for the whole tour"));
    QObject::connect(save, &QPushButton::clicked, &state, [&state] {
        state.send(QStringLiteral("settings"),
                   {{QStringLiteral("fx_enabled"), state.fx}, {QStringLiteral("home_currency"), state.homeCurrency},
                    {QStringLiteral("sheet_text"), state.tourText}},
                   L10n::t("Saved"), false);
    });
    busy(save);
    card->layout()->addWidget(new RBButtonBar(nullptr, {save}));
    return card;
}

// --- The band logo -----------------------------------------------------------------------

void uploadLogo(PlanDesignerState &state, QWidget *parent)
{
    // The state outlives the page's rebuilds: the choice goes to it.
    PlanUpload::pick(false, parent, &state, [state = &state](const QStringList &chosen) { sendLogo(*state, chosen.first()); });
}

namespace {

// The logo's requests answer the whole designer state, which replaces the page's; the form
// values stay as they are. A failure shows in the page's toast.
QCoro::Task<> logoRequest(PlanDesignerState &state, QString method, QList<PlanUploadFile> files)
{
    // Without a base address or a day there is nowhere to send to. This comes before busy is set,
    // so leaving here changes nothing on the page.
    const std::optional<QString> base = PlanModel::base(state.store());
    if (!base || state.date.isEmpty())
        co_return;
    // The state is a plain reference and may be deleted during the wait; this pointer is how the
    // code after the wait finds out.
    QPointer<PlanDesignerState> self = &state;
    AppStore &store = state.store();
    const QString day = state.date;
    // Taken before the wait and compared after it. By then state.date may name another day, so the
    // address is built from the copy as well.
    const PlanDesignerState::Bound bound = state.bound();
    const QString target = *base + QStringLiteral("/sheet/") + API::segment(day) + QStringLiteral("/logo");
    // The file list decides the kind of request, not the method: with files it is an upload,
    // without them a plain call.
    const bool upload = !files.isEmpty();
    // From here on each way out that still has a state must clear busy and emit statusChanged, or
    // the buttons tied to it would stay disabled.
    state.busy = true;
    if (upload)
        state.error.reset();
    emit state.statusChanged();
    QByteArray bytes;
    // A failure is kept as text in a local, because the state may not be touched until the checks
    // below have shown that it is alive and still on the same day.
    std::optional<QString> failure;
    try {
        if (upload)
            bytes = co_await PlanUpload::send(store, target, method, PlanUpload::Fields(), files);
        else
            bytes = co_await store.send(target, method);
    } catch (const APIError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Nothing can be cleaned up here: busy belonged to the state that is gone.
    if (!self)
        co_return;
    if (!state.isStill(bound)) {
        // Another tour, day or session by now: its designer state is not this answer's.
        state.busy = false;
        emit state.statusChanged();
        co_return;
    }
    if (!failure) {
        try {
            // Decoding runs before take is entered, so an unreadable answer leaves the present
            // sheet as it was and is reported like a failed request.
            state.take(Json::decode<PlanSheet>(bytes), false);
            if (upload)
                state.showSaved(L10n::t("Saved"));
        } catch (const Json::DecodeError &) {
            failure = AppStore::unreadableAnswerMessage();
        }
    }
    if (failure)
        state.error = failure;
    // Cleared after the sheet or the error has been set, so whoever handles statusChanged sees the
    // finished result in one go.
    state.busy = false;
    emit state.statusChanged();
}

} // namespace

// The path is taken by value, because a coroutine can outlive the caller's text. Each early return
// below ends it before anything is sent.
QCoro::Task<> sendLogo(PlanDesignerState &state, QString path)
{
    // The service takes PNG, JPEG and WebP images; anything else is not sent.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only the last suffix of the name counts, in lower case: "Logo.PNG" passes, while a name
    // without a suffix does not. The content of the file is not looked at.
    if (!QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp")}.contains(suffix))
        co_return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    QList<PlanUploadFile> files;
    // The whole file is in memory before the request starts, so changes to it on disk no longer
    // matter. "logo" is the name of the form field.
    files.append(PlanUploadFile{QStringLiteral("logo"), QFileInfo(path).fileName(), QString(), file.readAll()});
    // The state is not used after this wait, so the check inside logoRequest is enough.
    co_await logoRequest(state, QStringLiteral("POST"), files);
}

// The empty file list is what makes logoRequest send a plain request without a form.
QCoro::Task<> removeLogo(PlanDesignerState &state)
{
    co_await logoRequest(state, QStringLiteral("DELETE"), {});
}

} // namespace PlanDesignerCards
