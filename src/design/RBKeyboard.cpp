#include "design/RBKeyboard.h"

#include "core/AppEvents.h"
#include "core/L10n.h"
#include "design/Ask.h"
#include "design/RB.h"
#include "design/RBButtonStyle.h"
#include "design/RBFilterChip.h"

#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(w->window()) && !w->focusProxy();
}

// The ring: a widget of its own over the focused control's edge (its child, above its other
// children), so that it shows whatever the control paints and follows it when it scrolls; a
// list's ring lies around it, in a widget that has room for it.
class Ring : public QWidget {
public:
    Ring()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("rbFocusRing"));
    }

    static constexpr int kStrip = 3; // the edge the ring is drawn in

    // Over `target`'s edge, or around a list where a widget it lies in has room: the rows under
    // the ring then need no repaint when it comes and goes.
    void follow(QWidget *target)
    {
        if (qobject_cast<QAbstractScrollArea *>(target)) {
            for (QWidget *above = target->parentWidget(); above; above = above->parentWidget()) {
                const QRect around =
                    QRect(target->mapTo(above, QPoint(0, 0)), target->size()).adjusted(-kStrip, -kStrip, kStrip, kStrip);
                if (above->rect().contains(around)) {
                    place(above, around);
                    return;
                }
                if (above->isWindow())
                    break;
            }
        }
        place(target, target->rect());
    }

private:
    void place(QWidget *parent, const QRect &geometry)
    {
        if (parentWidget() != parent)
            setParent(parent);
        setGeometry(geometry);
        setMask(QRegion(rect()) - QRegion(rect().adjusted(kStrip, kStrip, -kStrip, -kStrip)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(RB::accent()), 2));
        p.setBrush(Qt::NoBrush);
        const qreal radius = qMin(6.0, qMin(width(), height()) / 4.0);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
};

class KeyboardFocus : public QObject {
public:
    using QObject::QObject;

    QWidget *ringed() const { return m_ring && m_ring->isVisible() ? m_target.data() : nullptr; }
    QWidget *ring() const { return m_ring; }

    // Hears the types install() names.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                if (widget->isWindow()) {
                    if (auto *dialog = qobject_cast<QDialog *>(watched))
                        focusFirstField(dialog);
                } else if (QDialog *sheet = sheetOf(widget->window());
                           sheet && sheet->isVisible() && !sheet->property(kValuesBefore).isValid()) {
                    // A form built again once its answer is in (its fields new, the old ones
                    // gone with the focus): until the user's first key or click, its first
                    // field has the focus.
                    focusFirstField(sheet);
                }
            }
            break;
        case QEvent::EnabledChange:
            // A form that loaded its values takes input now: its first field gets the focus
            // the sheet could not give it when it opened.
            if (watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                if (widget->isEnabled() && !widget->isWindow() && widget->isVisible())
                    if (QDialog *sheet = sheetOf(widget->window()); sheet && sheet->isActiveWindow())
                        // Until the user's first key or click, the button Qt gave the focus to
                        // while the form was loading gives it up.
                        focusFirstField(sheet, !sheet->property(kValuesBefore).isValid());
            }
            break;
        case QEvent::KeyPress:
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType())
                noteFirstInput(static_cast<QWidget *>(watched)->window());
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType()) {
                keepWithoutCurrent(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
                if (toChosen(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason()))
                    return true;
                focusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            }
            break;
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                m_left = static_cast<QWidget *>(watched);
            if (watched == m_target)
                unring();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            if (watched == m_target && m_ring && m_ring->isVisible()) {
                m_ring->follow(m_target);
                m_ring->show();
                m_ring->raise();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr const char *kValuesBefore = "rbValuesBeforeInput";
    static constexpr const char *kAsking = "rbAskingBeforeClose";

    // The sheets that ask before Escape drops what was typed: dialogs of the program's own.
    static QDialog *sheetOf(QWidget *window)
    {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (!dialog || qobject_cast<QMessageBox *>(dialog) || qobject_cast<QFileDialog *>(dialog))
            return nullptr;
        return dialog;
    }

    // What the fields held before the user's first key or click, which is what Escape compares
    // with (answers that filled the form before it count as the sheet's own).
    static void noteFirstInput(QWidget *window)
    {
        QDialog *sheet = sheetOf(window);
        if (sheet && !sheet->property(kValuesBefore).isValid())
            sheet->setProperty(kValuesBefore, RBKeyboard::fieldValues(sheet));
    }

    static bool keyPress(QObject *watched, QKeyEvent *event)
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QDialog *sheet = sheetOf(widget->window());
        const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
        const bool escape = event->key() == Qt::Key_Escape && plain;
        if (!escape) {
            if (sheet)
                noteFirstInput(sheet);
            return pressOnReturn(widget, event, plain);
        }
        if (!sheet)
            return false;
        // Escape reaches the dialog once no control inside kept it (an open list or completer).
        if (widget != sheet)
            return false;
        const QVariant before = sheet->property(kValuesBefore);
        if (!before.isValid() || before.toStringList() == RBKeyboard::fieldValues(sheet))
            return false;
        if (sheet->property(kAsking).toBool())
            return true;
        QPointer<QPushButton> save;
        for (QPushButton *button : sheet->findChildren<QPushButton *>())
            if (button->isDefault() && button->isVisible() && button->isEnabled() && button->window() == sheet)
                save = button;
        std::function<void()> onSave;
        if (save)
            onSave = [save] {
                if (save && save->isEnabled())
                    save->click();
            };
        QPointer<QDialog> guard = sheet;
        sheet->setProperty(kAsking, true);
        QMessageBox *box = Ask::unsaved(sheet, L10n::t("Save your changes before closing?"), sheet, onSave, [guard] {
            if (guard)
                guard->reject();
        });
        QObject::connect(box, &QDialog::finished, sheet, [guard] {
            if (guard)
                guard->setProperty(kAsking, false);
        });
        return true;
    }

    // Return and Enter press a focused row, tile, tab or button as Space and a click do; a push
    // button of a dialog keeps the dialog's rule (Return is the focused or default button's),
    // a check box stays as it is.
    static bool pressOnReturn(QWidget *widget, QKeyEvent *event, bool plain)
    {
        if (!plain || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || !widget->hasFocus())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!button || button->isCheckable() || !button->isEnabled())
            return false;
        // In a dialog Return is Qt's (the focused push button's, else the default one's);
        // elsewhere Qt's push button lets it go by.
        if (qobject_cast<QPushButton *>(button) && qobject_cast<QDialog *>(button->window()))
            return false;
        button->click();
        return true;
    }

    // `opening`: nobody has typed or clicked in the sheet yet, so a button that has the focus
    // got it from Qt (the default button, or the first while the form was loading), not from
    // the user.
    static void focusFirstField(QDialog *dialog, bool opening = true)
    {
        // Questions and the desktop's own dialogs choose their own focus (Cancel, the file name).
        if (qobject_cast<QMessageBox *>(dialog) || qobject_cast<QFileDialog *>(dialog))
            return;
        QWidget *current = dialog->focusWidget();
        if (current && current != dialog && (!opening || !qobject_cast<QAbstractButton *>(current)))
            return; // the dialog or the user chose
        if (auto *button = qobject_cast<QAbstractButton *>(current); button && button->isCheckable())
            return;
        if (QWidget *field = RBKeyboard::firstField(dialog))
            field->setFocus(Qt::OtherFocusReason);
    }

    // The chosen button of the exclusive group `button` is in, other than it; null when none.
    static QAbstractButton *chosenBeside(QAbstractButton *button)
    {
        if (!button->isCheckable() || button->isChecked())
            return nullptr;
        QAbstractButton *chosen = nullptr;
        if (QButtonGroup *group = button->group()) {
            if (group->exclusive())
                chosen = group->checkedButton();
        } else if (button->autoExclusive() && button->parentWidget()) {
            for (auto *sibling : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (sibling->autoExclusive() && sibling->isChecked())
                    chosen = sibling;
        }
        if (!chosen || chosen == button || !chosen->isVisible() || !chosen->isEnabled())
            return nullptr;
        return chosen;
    }

    // Tab into a list with no current row and nothing chosen leaves it so. Qt makes its first
    // row current as the focus comes, and a list whose detail follows its current row (a roster
    // searched without a match, its "Manage" entries left) would open that row though nobody
    // chose it, with the Tab order after it changed under the keys. Down or Home choose a row
    // from there, as they would.
    static void keepWithoutCurrent(QWidget *widget, Qt::FocusReason reason)
    {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return;
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (!view || !view->selectionModel() || view->currentIndex().isValid() || view->selectionModel()->hasSelection())
            return;
        view->setCurrentIndex(QModelIndex()); // set by the program: Qt's focus-in leaves it alone
    }

    // Tab into a group of exclusive buttons lands on the chosen one, as a reader and the arrows
    // expect (Qt lands on whichever of them had the focus last, at first the first one); the
    // arrows going within the group are left alone.
    bool toChosen(QWidget *widget, Qt::FocusReason reason)
    {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        QAbstractButton *chosen = button ? chosenBeside(button) : nullptr;
        if (!chosen)
            return false;
        if (auto *left = qobject_cast<QAbstractButton *>(m_left.data()); left && (left == chosen || chosenBeside(left) == chosen))
            return false;
        chosen->setFocus(reason);
        return true;
    }

    void focusIn(QWidget *widget, Qt::FocusReason reason)
    {
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                              || reason == Qt::ShortcutFocusReason;
        if (widget == m_target && keyboard && m_ring && m_ring->isVisible())
            return;
        unring();
        if (!keyboard || widget->isWindow() || RBKeyboard::drawsOwnFocus(widget))
            return;
        if (!m_ring)
            m_ring = new Ring;
        m_target = widget;
        m_ring->follow(widget);
        m_ring->show();
        m_ring->raise();
    }

    void unring()
    {
        m_target = nullptr;
        if (m_ring) {
            m_ring->hide();
            // Kept by no control: a control deleted later does not take the ring with it.
            m_ring->setParent(nullptr);
        }
    }

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_left; // what the focus left last
    QPointer<Ring> m_ring;
};

KeyboardFocus *installed = nullptr;

} // namespace

void RBKeyboard::install()
{
    if (installed || !qApp)
        return;
    installed = new KeyboardFocus(qApp);
    AppEvents::add(installed, {QEvent::Show, QEvent::EnabledChange, QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::FocusIn,
                               QEvent::FocusOut, QEvent::Resize, QEvent::Move});
}

bool RBKeyboard::drawsOwnFocus(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return qobject_cast<RBButtonStyle *>(button->style()) != nullptr;
    if (qobject_cast<const RBFilterChip *>(widget))
        return true;
    // The text fields light their frame, the boxes their mark.
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    return false;
}

QWidget *RBKeyboard::firstField(QWidget *window)
{
    if (!window)
        return nullptr;
    int guard = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && guard < 20000; w = w->nextInFocusChain(), ++guard) {
        if (w->window() != window || !takesTab(w))
            continue;
        if (qobject_cast<QPushButton *>(w) || (qobject_cast<QToolButton *>(w) && !static_cast<QToolButton *>(w)->isCheckable()))
            continue;
        // A scroll area that only holds the form is not a field.
        if (qobject_cast<QScrollArea *>(w))
            continue;
        return w;
    }
    return nullptr;
}

QStringList RBKeyboard::fieldValues(QWidget *dialog)
{
    QStringList values;
    if (!dialog)
        return values;
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->window() != dialog)
            continue;
        QString value;
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            if (line->isReadOnly())
                continue;
            value = line->text();
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            value = text->toPlainText();
        } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            value = rich->toPlainText();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            value = QString::number(combo->currentIndex()) + u' ' + combo->currentText();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable()) {
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else {
            continue;
        }
        values << QString::fromLatin1(w->metaObject()->className()) + u'=' + value;
    }
    return values;
}

QWidget *RBKeyboard::ringOf(const QWidget *widget)
{
    if (!installed || !widget || installed->ringed() != widget)
        return nullptr;
    return installed->ring();
}
