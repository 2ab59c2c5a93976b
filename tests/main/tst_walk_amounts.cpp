// Every amount field of every screen and sheet, in English and German, typed into as a user
// types: an amount written in the other language's form ("1.234,56" in English, "8.500,50" in
// German) is read as that amount, a thousand written with the language's grouping mark ("1,000"
// in English, "8.000" in German) goes to the service as a thousand, and a text no reader can
// read ("12abc") is refused in the
// field: marked "Not an amount", its sheet's save button off, and nothing sent, neither by
// Return in the field nor by a click on the save button. A field labelled as an amount that
// does not read amounts at all is a finding too.

#include "support/walk/Walk.h"
#include "support/walk/WalkMain.h"
#include "support/walk/WalkWidgets.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/RBAmountField.h"
#include "main/Areas.h"
#include "standin/StandinServer.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// The labels of fields that take an amount, in English.
const char *const kAmountLabels[] = {"Amount", "Price", "Cost", "Rate", "VAT %", "Tax / VAT", "Guarantee",
                                     "Percent", "Split point", "Production allowance", "Gross (optional)", "Planned"};

// What an English text reads as on any area's screens in the language of the moment.
QStringList shownForms(const QString &english)
{
    QStringList forms{english, L10n::lookup(L10n::Area::Shared, english)};
    for (L10n::Area area : L10n::areasHolding(english))
        forms << L10n::lookup(area, english);
    forms.removeDuplicates();
    return forms;
}

// What a reader names the field, else the label a form gives it (or the row widget holding it).
QString labelOf(QLineEdit *field)
{
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    for (QWidget *w = field; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout())) {
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(w)))
                return walk::shownText(label);
        }
        if (w != field)
            break; // one row widget at most between the field and its form
    }
    return QString();
}

bool isAmountLabel(const QString &label)
{
    const QString plain = label.trimmed().remove(QLatin1Char(':'));
    if (plain.isEmpty())
        return false;
    for (const char *english : kAmountLabels) {
        for (const QString &form : shownForms(QString::fromUtf8(english))) {
            if (plain == form || plain.startsWith(form + QLatin1String(" (")))
                return true;
        }
    }
    return false;
}

// The buttons that save what the field belongs to: its window's default button, and a button
// that reads "Save" (a pane's save bar).
QList<QPushButton *> saveButtons(QWidget *field)
{
    const QStringList save = shownForms(QStringLiteral("Save"));
    QList<QPushButton *> out;
    for (QPushButton *button : field->window()->findChildren<QPushButton *>()) {
        if (button->isVisible() && (button->isDefault() || save.contains(walk::shownText(button))))
            out << button;
    }
    return out;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

class AmountCheck : public walk::Check {
public:
    AmountCheck(walk::Findings &findings, QString language) : m_findings(findings), m_language(std::move(language)) {}

    void visit(QWidget *root, const walk::Stop &stop) override
    {
        for (QLineEdit *field : root->findChildren<QLineEdit *>()) {
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly() || field->window() != root)
                continue;
            const QString path = walk::widgetPath(field, root);
            if (m_seen.contains(stop.name() + path))
                continue;
            m_seen.insert(stop.name() + path);
            if (auto *amount = qobject_cast<RBAmountField *>(field))
                checkAmount(amount, root, stop, path);
            else if (isAmountLabel(labelOf(field)))
                m_findings.add(stop, QStringLiteral("an amount field that does not read amounts: ") + path,
                               labelOf(field));
        }
    }

private:
    int writesSoFar() const
    {
        const walk::Context *ctx = context();
        if (!ctx)
            return 0;
        int writes = 0;
        for (const standin::Request &request : ctx->server().requests())
            writes += request.method != QLatin1String("GET") ? 1 : 0;
        return writes;
    }

    void settle()
    {
        if (context())
            context()->settle(100);
        else
            QTest::qWait(20);
    }

    void checkAmount(RBAmountField *field, QWidget *root, const walk::Stop &stop, const QString &path)
    {
        const QPointer<RBAmountField> alive = field;
        const QString before = field->text();
        const bool german = m_language == QLatin1String("de");
        const QString otherForm = german ? QStringLiteral("8.500,50") : QStringLiteral("1.234,56");
        const double expected = german ? 8500.5 : 1234.56;

        typeInto(field, otherForm);
        const std::optional<double> read = field->amount();
        if (!field->isReadable() || !read || std::abs(*read - expected) > 1e-9)
            m_findings.add(stop, QStringLiteral("an amount field does not read the other form: ") + path,
                           otherForm + QStringLiteral(" read as ") + (read ? QString::number(*read) : QStringLiteral("nothing")));

        // The language's own grouping mark alone, before three digits: a thousand, sent as such.
        const QString grouped = german ? QStringLiteral("8.000") : QStringLiteral("1,000");
        const QString sent = german ? QStringLiteral("8000") : QStringLiteral("1000");
        typeInto(field, grouped);
        if (!field->isReadable() || field->plainText() != sent)
            m_findings.add(stop, QStringLiteral("an amount field does not read grouping: ") + path,
                           grouped + QStringLiteral(" sent as ") + field->plainText());

        const int writes = writesSoFar();
        typeInto(field, QStringLiteral("12abc"));
        const QString refused = german ? QStringLiteral("Kein Betrag") : QStringLiteral("Not an amount");
        if (field->isReadable() || field->toolTip() != refused)
            m_findings.add(stop, QStringLiteral("an amount field does not refuse what it cannot read: ") + path,
                           QStringLiteral("hover help: ") + field->toolTip());
        QStringList saveOn;
        for (QPushButton *save : saveButtons(field)) {
            if (save->isEnabled())
                saveOn << walk::widgetPath(save, root);
        }
        if (!saveOn.isEmpty())
            m_findings.add(stop, QStringLiteral("a save button stays on with an unreadable amount: ") + path,
                           saveOn.join(QStringLiteral(", ")));
        // As a user would try: Return in the field, then the save button.
        QTest::keyClick(field, Qt::Key_Return);
        for (QPushButton *save : saveButtons(field))
            QTest::mouseClick(save, Qt::LeftButton);
        settle();
        if (writesSoFar() != writes)
            m_findings.add(stop, QStringLiteral("an unreadable amount was sent: ") + path);
        if (alive && alive->text() != QStringLiteral("12abc"))
            m_findings.add(stop, QStringLiteral("an unreadable amount was taken out of its field: ") + path, alive->text());
        if (alive)
            alive->setText(before);
    }

    walk::Findings &m_findings;
    QString m_language;
    QSet<QString> m_seen;
};

// A sheet of the test's own: an amount field and a save button that the field keeps off
// while it cannot read what it holds, or that stays on.
class AmountSheet : public QDialog {
public:
    explicit AmountSheet(bool guarded)
    {
        setObjectName(QStringLiteral("amountSheet"));
        auto *form = new QFormLayout(this);
        field = new RBAmountField;
        form->addRow(QStringLiteral("Amount"), field);
        plain = new QLineEdit;
        form->addRow(QStringLiteral("Price"), plain);
        save = new QPushButton(QStringLiteral("Save"));
        save->setDefault(true);
        form->addRow(save);
        if (guarded)
            connect(field, &RBAmountField::readableChanged, save, &QPushButton::setEnabled);
        plain->setVisible(!guarded);
    }
    RBAmountField *field;
    QLineEdit *plain;
    QPushButton *save;
};

} // namespace

class WalkAmountsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        walk::quietPlatformNotes();
        Areas::provideAll();
        AppLook::install(false);
    }

    // The check itself, on a sheet made here.
    void findsWhatIsNotRefused_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("refused, save off") << true << QStringList();
        QTest::newRow("save stays on, a price field that reads no amounts")
            << false
            << QStringList{QStringLiteral("amounts | a save button stays on with an unreadable amount: "
                                          "QDialog#amountSheet > RBAmountField"),
                           QStringLiteral("amounts | an amount field that does not read amounts: "
                                          "QDialog#amountSheet > QLineEdit")};
    }
    void findsWhatIsNotRefused()
    {
        QFETCH(bool, guarded);
        QFETCH(QStringList, found);
        walk::Findings findings(QStringLiteral("amounts"));
        AmountCheck check(findings, QStringLiteral("en"));
        AmountSheet sheet(guarded);
        sheet.field->setText(QStringLiteral("12"));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        check.visit(&sheet, {QStringLiteral("app"), QStringLiteral("test"), {}});
        QStringList keys = findings.keys();
        keys.sort();
        found.sort();
        QCOMPARE(keys, found);
        QCOMPARE(sheet.field->text(), QStringLiteral("12")); // what was there is put back
    }

    // Every screen and sheet of the program, in English and then in German.
    void everyAmountField()
    {
        walk::Findings findings(QStringLiteral("amounts"));
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("de")}) {
            AmountCheck check(findings, language);
            walk::Pass pass;
            pass.language = language;
            walk::run(pass, check, findings);
        }
        walk::judge(findings);
    }
};

WALK_TEST_MAIN(WalkAmountsTest)
#include "tst_walk_amounts.moc"
