// The settings pane: what it starts with, how it fills, the country templates, the two save
// requests and the logo requests.

#include "CompanyTest.h"
#include "support/Await.h"
#include "support/Screenshot.h"
#include "support/PaintsSeen.h"

#include "account/AccountModel.h"
#include "design/AccountForm.h"
#include "design/AccountRemoteImage.h"
#include "company/CompanyModel.h"
#include "company/CompanySettingsDraft.h"
#include "company/views/CompanyImageFile.h"
#include "company/views/CompanySettingsPane.h"
#include "core/Json.h"
#include "design/RBAmountField.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBSaveBar.h"
#include "design/RBTextEditor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryFile>
#include <QtGui/QResizeEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// The widths a widget is given, in order.
class WidthsSeen : public QObject {
public:
    // The watched widget becomes the parent, so it would delete this object with itself. When the
    // object lives on the stack, it must be declared after the widget's owner: it then goes first
    // and takes itself off the parent's list, and nothing is deleted twice.
    explicit WidthsSeen(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    QList<int> widths;

protected:
    // Notes the width at every resize event, also when just the height changed, so one width can
    // stand in the list several times. Widths given before the widget is shown count too, once Qt
    // delivers their events.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            widths << static_cast<QResizeEvent *>(event)->size().width();
        // False lets the event go on to the widget; true would swallow it, and the widget would
        // not hear of its new size.
        return false;
    }
};

// The controls that Tab reaches from `from` on, by their names for readers or objects, as
// far as the form's save button.
QStringList tabWalk(QWidget *from, const QString &until)
{
    QStringList names;
    QWidget *widget = from;
    // Qt's focus chain is a ring and passing `from` does not end the loop, so a walk that misses
    // `until` goes round until the 1000 steps are used up. The names then repeat and the last one
    // need not be `until`.
    for (int i = 0; i < 1000 && widget; ++i) {
        widget = widget->nextInFocusChain();
        // The bit test also takes policies that include Tab among others, such as Qt::StrongFocus.
        // isVisibleTo the window asks whether the widget is shown within it, so controls scrolled
        // out of view still count, while those hidden on purpose drop out.
        if (!widget || widget == from || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(from->window()))
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        // Buttons go by their caption, which is how "Save" can end the walk. Other controls go by
        // accessible name, or by object name if that is empty, which is how keys such as
        // legal_name come into the list.
        const QString name = button ? button->text()
                                    : (!widget->accessibleName().isEmpty() ? widget->accessibleName() : widget->objectName());
        names << name;
        if (name == until)
            break;
    }
    return names;
}

} // namespace

class CompanySettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row of one, so
    // every row starts with its own server and signed-in store.
    void init();
    void cleanup();
    void startValues();
    void fill_data();
    void fill();
    void presets();
    void paneFillsOnceperCompany();
    void saveSendsBothBodies();
    void saveFailures_data();
    void saveFailures();
    void addressShowsThreeLines();
    void formLaysOutOnceBesideItsBar();
    void laterSectionsComeAsTheFormShows_data();
    void laterSectionsComeAsTheFormShows();
    void vatRateIsRead_data();
    void vatRateIsRead();
    void unreadableAnswerIsNoSuccess_data();
    void unreadableAnswerIsNoSuccess();
    void typingDuringSaveStays();
    void logo();

private:
    CompanyInfo info(const QByteArray &json) const;
    std::unique_ptr<CompanySettingsPane> shownPane();

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanySettingsTest::init()
{
    m_server = CompanyTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    // Signing in makes requests of its own; they are dropped so that they don't count in a test.
    // Tests that count requests clear again after shownPane, because loading the company asks the
    // server too.
    m_server->clearRequests();
}

void CompanySettingsTest::cleanup()
{
    // The chooser is set through a static function and outlives the test, so it is emptied here,
    // also after a test that stopped early at a failed check. The store goes before the server it
    // is signed in to.
    CompanyImageFile::setChooserForTesting({});
    m_store.reset();
    m_server.reset();
}

// Builds a company record from a small base and the keys in `json`. A key replaces the base's
// whole value and is not merged into it: {"regional":{"region":"uk"}} leaves a regional object
// with just the region. "{}" gives the base as it is.
CompanyInfo CompanySettingsTest::info(const QByteArray &json) const
{
    // The regional and invoicing objects are empty on purpose: what a draft shows for them after a
    // fill then comes from its own start values.
    QByteArray base = R"({"id":"o","name":"Co","role":"owner","pdf_access":"admins","has_logo":false,"logo_url":"/l",
                          "xrv_link":false,"regional":{},"invoicing":{},"issuer_ready":false})";
    QJsonObject o = QJsonDocument::fromJson(base).object();
    const QJsonObject extra = QJsonDocument::fromJson(json).object();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    // Back to text and through Json::decode, so the record is read from JSON and not put together
    // field by field.
    return Json::decode<CompanyInfo>(QJsonDocument(o).toJson());
}

// The company is loaded before the pane is made, so the pane finds it at once. The caller owns the
// pane and must let it go before cleanup, since the pane is built on m_store; a local variable in
// the test does that.
std::unique_ptr<CompanySettingsPane> CompanySettingsTest::shownPane()
{
    test::await(CompanyModel::shared().loadInfo(*m_store));
    auto pane = std::make_unique<CompanySettingsPane>(*m_store);
    pane->resize(720, 900);
    pane->show();
    return pane;
}

void CompanySettingsTest::startValues()
{
    // Before the company arrives: only the loading line, and the start values of the form.
    CompanySettingsPane pane(*m_store);
    // A draft made on its own is the measure for the pane's draft. No company has been loaded in
    // this test, so the two must be equal.
    CompanySettingsDraft fresh;
    QCOMPARE(pane.draft(), fresh);
    QCOMPARE(fresh.pdfAccess, u"admins"_s);
    QCOMPARE(QStringList({fresh.region, fresh.paper, fresh.distance, fresh.dateOrder, fresh.lastRegion}),
             QStringList({u"eu"_s, u"a4"_s, u"km"_s, u"dmy"_s, u"eu"_s}));
    QVERIFY(fresh.name.isEmpty() && fresh.inv.isEmpty() && !fresh.smallBusiness);
    QVERIFY(!pane.isBusy() && !pane.error() && !pane.info());
    pane.show();
    QVERIFY(pane.loading()->isVisible());
    QCOMPARE(pane.loading()->findChild<QLabel *>()->text(), u"Loading company settings…"_s);
}

void CompanySettingsTest::fill_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("regional"); // region, paper, distance, date order
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QStringList>("numbers"); // prefix, next, days, vat
    QTest::newRow("nothing stored") << QByteArray("{}") << QStringList{u"eu"_s, u"a4"_s, u"km"_s, u"dmy"_s}
                                    << u"admins"_s << QStringList{u"RE-"_s, u"1"_s, u"14"_s, u""_s};
    // A fill does not run the country template. For uk the template gives a4 and mi, as presets()
    // shows; here the stored letter stays, and the distance, which the record lacks, takes the
    // start value km.
    QTest::newRow("uk keeps its letter paper")
        << QByteArray(R"({"pdf_access":"off","regional":{"region":"uk","paper":"letter"},"invoicing":{"vat_rate":7.7}})")
        << QStringList{u"uk"_s, u"letter"_s, u"km"_s, u"dmy"_s} << u"off"_s
        << QStringList{u"RE-"_s, u"1"_s, u"14"_s, u"7.7"_s};
    // Missing and empty differ: an absent prefix becomes "RE-", a stored "" stays empty, and 0
    // payment days stay 0 and do not fall back to 14. An unknown pdf_access falls back to admins.
    // The number 19 shows as "19", without decimals.
    QTest::newRow("numbers") << QByteArray(R"({"pdf_access":"weird","invoicing":{"prefix":"","next_number":42,"payment_days":0,"vat_rate":19}})")
                             << QStringList{u"eu"_s, u"a4"_s, u"km"_s, u"dmy"_s} << u"admins"_s
                             << QStringList{u""_s, u"42"_s, u"0"_s, u"19"_s};
}

void CompanySettingsTest::fill()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, regional);
    QFETCH(QString, pdf);
    QFETCH(QStringList, numbers);
    CompanySettingsDraft draft;
    draft.fill(info(record));
    QCOMPARE(QStringList({draft.region, draft.paper, draft.distance, draft.dateOrder}), regional);
    // The fill moves lastRegion along too: for the uk record it must be uk, not the eu of a fresh
    // draft.
    QCOMPARE(draft.lastRegion, draft.region);
    QCOMPARE(draft.pdfAccess, pdf);
    QCOMPARE(QStringList({draft.invText(u"prefix"_s), draft.invText(u"next_number"_s), draft.invText(u"payment_days"_s),
                          draft.invText(u"vat_rate"_s)}),
             numbers);
    // Sixteen text values lie in `inv`. The small business mark is a bool of its own beside them,
    // and the body sends it as well, which makes 17. A new invoicing field changes both numbers,
    // and the 17 in saveSendsBothBodies.
    QCOMPARE(draft.inv.size(), 16);
    QCOMPARE(draft.invoicingBody().size(), 17);
}

void CompanySettingsTest::presets()
{
    CompanySettingsDraft draft;
    // A fresh draft stands at eu, so ca is a change: applyPreset returns true and sets paper,
    // distance and date order together.
    QVERIFY(draft.applyPreset(u"ca"_s));
    QCOMPARE(QStringList({draft.paper, draft.distance, draft.dateOrder}), QStringList({u"letter"_s, u"km"_s, u"ymd"_s}));
    QVERIFY(draft.applyPreset(u"uk"_s));
    QCOMPARE(QStringList({draft.paper, draft.distance, draft.dateOrder}), QStringList({u"a4"_s, u"mi"_s, u"dmy"_s}));
    draft.paper = u"letter"_s; // by hand
    // The region is uk already, so the template is not applied again and the paper set by hand
    // survives. Choosing us after it is a change and sets all three anew.
    QVERIFY(!draft.applyPreset(u"uk"_s));
    QCOMPARE(draft.paper, u"letter"_s);
    QVERIFY(draft.applyPreset(u"us"_s));
    QCOMPARE(QStringList({draft.paper, draft.distance, draft.dateOrder}), QStringList({u"letter"_s, u"mi"_s, u"mdy"_s}));

    // The same through the pane's picker.
    auto pane = shownPane();
    QComboBox *region = pane->regionPicker();
    region->setCurrentIndex(region->findData(u"ca"_s));
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice by the user, so
    // the test emits it by hand.
    emit region->activated(region->currentIndex());
    QCOMPARE(pane->paperPicker()->currentData().toString(), u"letter"_s);
    QCOMPARE(pane->datePicker()->currentData().toString(), u"ymd"_s);
}

void CompanySettingsTest::paneFillsOnceperCompany()
{
    auto pane = shownPane();
    QCOMPARE(pane->nameField()->text(), u"Brindle Touring"_s);
    QCOMPARE(pane->invField(u"vat_rate"_s)->text(), u"19"_s);
    QCOMPARE(pane->addressEditor()->text(), u"Hafenstraße 1\n20457 Hamburg"_s);
    QCOMPARE(pane->issuerMessage()->textLabel()->text(),
             u"Complete: legal name, address, country and VAT ID or tax number."_s);
    QCOMPARE(pane->pdfFooter()->text(), u"They print and send the day sheet. Band and crew do not see the function."_s);
    QCOMPARE(pane->logoButton()->text(), u"Choose image…"_s);
    QVERIFY(!pane->removeLogoButton()->isVisible());

    // Typed, then the same company again (a refresh): the typing stays.
    QTest::keyClicks(pane->nameField(), u" GmbH"_s);
    test::await(CompanyModel::shared().loadInfo(*m_store));
    QCOMPARE(pane->nameField()->text(), u"Brindle Touring GmbH"_s);
    // Another company fills the form anew.
    CompanyInfo other = *CompanyModel::shared().info();
    other.id = u"org-2"_s;
    other.name = u"Other Co"_s;
    CompanyModel::shared().setInfo(other);
    QCOMPARE(pane->nameField()->text(), u"Other Co"_s);

    // A name of blanks can't be saved.
    pane->nameField()->setText(u" \t "_s);
    // QLineEdit emits textEdited for edits by the user and not for setText, so the signal is sent
    // by hand to make the pane take in the new text.
    emit pane->nameField()->textEdited(pane->nameField()->text());
    QVERIFY(!pane->saveBar()->button()->isEnabled());
    test::screenshot(pane.get(), u"company"_s, u"settings"_s);
}

void CompanySettingsTest::saveSendsBothBodies()
{
    auto pane = shownPane();
    // Drops the request that loaded the company, so that index 0 below is the first save.
    m_server->clearRequests();
    QTest::keyClicks(pane->nameField(), u"  "_s);
    // As with setText, clear() does not emit textEdited. Without the next line the draft could
    // keep the 19 and send it.
    pane->invField(u"vat_rate"_s)->clear();
    emit pane->invField(u"vat_rate"_s)->textEdited(QString());
    pane->smallBusinessBox()->setChecked(true);
    test::await(pane->saveAll());

    const QList<standin::Request> all = m_server->requests();
    // The order matters as well as the number: the company goes first, the invoicing second, and
    // the flags are read after both.
    QCOMPARE(all.size(), 3); // both saves, then the flags
    QCOMPARE(all.at(0).method + u' ' + all.at(0).path, u"PUT /api/v1/company"_s);
    QCOMPARE(all.at(1).method + u' ' + all.at(1).path, u"PUT /api/v1/company/invoicing"_s);
    const QJsonObject company = all.at(0).json();
    QCOMPARE(company.value(u"name"_s).toString(), u"Brindle Touring  "_s); // as typed
    QCOMPARE(company.value(u"pdf_access"_s).toString(), u"admins"_s);
    QCOMPARE(company.value(u"regional"_s).toObject(),
             QJsonObject({{u"region"_s, u"eu"_s}, {u"paper"_s, u"a4"_s}, {u"distance_unit"_s, u"km"_s}, {u"date_order"_s, u"dmy"_s}}));
    const QJsonObject invoicing = all.at(1).json();
    QCOMPARE(invoicing.size(), 17);
    // An emptied field is sent as "" and not left out, and numbers go as text: the next number is
    // "42", not 42. QJsonValue compares the type too, so a bare number would fail here.
    QCOMPARE(invoicing.value(u"vat_rate"_s), QJsonValue(u""_s));
    QCOMPARE(invoicing.value(u"next_number"_s), QJsonValue(u"42"_s));
    QCOMPARE(invoicing.value(u"small_business"_s), QJsonValue(true));
    QCOMPARE(invoicing.value(u"tax_number"_s), QJsonValue(u""_s));
    QCOMPARE(all.at(2).path, u"/api/v1/me/flags"_s);

    QCOMPARE(*pane->info(), u"Saved"_s);
    QVERIFY(!pane->isBusy());
    // The model has taken over the saved state, so other readers of the company see the mark
    // without another load.
    QVERIFY(CompanyModel::shared().info()->invoicing.smallBusiness.value_or(false));
    QCOMPARE(pane->invField(u"vat_rate"_s)->text(), QString());
}

void CompanySettingsTest::saveFailures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("requests");
    QTest::newRow("company refused") << u"/api/v1/company"_s << 1;
    // Two requests: the company PUT goes through, then the invoicing PUT is refused. In the row
    // above, the refusal of the first ends the save after one.
    QTest::newRow("invoicing refused") << u"/api/v1/company/invoicing"_s << 2;
}

void CompanySettingsTest::saveFailures()
{
    QFETCH(QString, failing);
    QFETCH(int, requests);
    auto pane = shownPane();
    m_server->clearRequests();
    // 422 with a message in its body: that message, not a general one, must reach the pane's
    // error.
    m_server->setReply(u"PUT"_s, failing, standin::Reply{422, R"({"message":"Not like this."})"});
    QTest::keyClicks(pane->nameField(), u"!"_s);
    test::await(pane->saveAll());
    QCOMPARE(m_server->requests().size(), requests); // no second request after the first fails; no flags
    QCOMPARE(*pane->error(), u"Not like this."_s);
    QVERIFY(!pane->info());
    QVERIFY(!pane->isBusy());
    QCOMPARE(pane->nameField()->text(), u"Brindle Touring!"_s);
    // This holds for both rows. Even when the company PUT was accepted and just the invoicing
    // refused, the model keeps the old name, while the field keeps what was typed, ready for
    // another try.
    QCOMPARE(CompanyModel::shared().info()->name, u"Brindle Touring"_s);
}

void CompanySettingsTest::addressShowsThreeLines()
{
    auto pane = shownPane();
    RBTextEditor *address = nullptr;
    for (RBTextEditor *editor : pane->findChildren<RBTextEditor *>())
        if (editor->titleLabel() && editor->titleLabel()->text() == u"Address"_s)
            address = editor;
    // Ends the test here if no editor has the title; the lines below use the pointer.
    QVERIFY(address);
    address->editor()->setFocus();
    // With all of it selected, the first key replaces the stored two-line address, so the editor
    // ends up with exactly the three lines typed here.
    address->editor()->selectAll();
    QTest::keyClicks(address->editor(), u"Brindle Touring"_s);
    QTest::keyClick(address->editor(), Qt::Key_Return);
    QTest::keyClicks(address->editor(), u"Hafenstraße 1"_s);
    QTest::keyClick(address->editor(), Qt::Key_Return);
    QTest::keyClicks(address->editor(), u"20457 Hamburg"_s);
    // Gives the editor time to take on its new height before the scroll range is read.
    QTest::qWait(50);
    // An address of three lines shows whole: nothing to scroll to.
    QCOMPARE(address->editor()->verticalScrollBar()->maximum(), 0);
}

// A pane too short for its form lays the form out once, at the width beside the scroll bar,
// not first at the full width; the bar still comes and goes as the pane grows and shrinks.
void CompanySettingsTest::formLaysOutOnceBesideItsBar()
{
    test::await(CompanyModel::shared().loadInfo(*m_store));
    QVERIFY(CompanyModel::shared().info());
    CompanySettingsPane pane(*m_store);
    auto *form = pane.findChild<AccountForm *>();
    QVERIFY(form && form->widget());
    // Must be in place before the resize and the show, or the first layout, the one in question,
    // would go unseen.
    WidthsSeen seen(form->widget());
    pane.resize(700, 500);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTRY_VERIFY(form->verticalScrollBar()->isVisible());
    QVERIFY(form->verticalScrollBar()->maximum() > 0);
    const int beside = form->viewport()->width();
    // Shows that the bar takes room from the form. Were it drawn over the form, both widths would
    // be equal and the checks below would prove nothing.
    QVERIFY(beside < form->width());
    // Without this an empty list would pass the loop below unchecked.
    QVERIFY(!seen.widths.isEmpty());
    for (int width : seen.widths)
        QCOMPARE(width, beside);
    QCOMPARE(form->widget()->width(), beside);
    QVERIFY(pane.nameField()->isVisible());

    // Tall enough for the whole form: no bar, the form as wide as the pane's column.
    pane.resize(700, 4000);
    QTRY_VERIFY(!form->verticalScrollBar()->isVisible());
    QTRY_COMPARE(form->widget()->width(), form->viewport()->width());
    QCOMPARE(form->viewport()->width(), form->width());
    // Short again: the bar is back, the form beside it and scrolled to its end as the user does.
    pane.resize(700, 500);
    QTRY_VERIFY(form->verticalScrollBar()->isVisible());
    QTRY_COMPARE(form->widget()->width(), form->viewport()->width());
    form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
    QTRY_VERIFY(pane.saveBar()->isVisible());
    // A widget scrolled out of view still counts as visible in Qt, but its visibleRegion is empty.
    // A region that is not empty shows that the field is really on screen at the end of the
    // scroll.
    QVERIFY(pane.invField(u"payment_days"_s)->visibleRegion().isEmpty() == false);
}

// The invoice sender's rows under its message, the bank details and the invoice numbers, below
// the form's first screen, wait in places as high as they stood in the form before and are made
// once the form is painted (before, when the first screen reaches them): they show the company's
// values, sit in the Tab order after the country standards and before Save, and the page is as
// high as the one made at once.
void CompanySettingsTest::laterSectionsComeAsTheFormShows_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("madeBeforePaint");
    QTest::newRow("below the first screen") << 500 << false;
    QTest::newRow("within the first screen") << 2600 << true;
}

void CompanySettingsTest::laterSectionsComeAsTheFormShows()
{
    QFETCH(int, height);
    QFETCH(bool, madeBeforePaint);
    test::await(CompanyModel::shared().loadInfo(*m_store));
    QVERIFY(CompanyModel::shared().info());
    // The height is remembered outside any one pane, so panes from earlier tests or from the row
    // before may have left one. Forgetting it makes `first` the pane that builds everything at
    // once.
    CompanySettingsPane::forgetLaterHeightForTesting();

    // Nothing known yet: the first pane makes every section at once.
    CompanySettingsPane first(*m_store);
    QVERIFY(first.findChild<QLineEdit *>(u"iban"_s));
    // Both panes get the same size; the comparisons of height, scroll range and position below
    // depend on it.
    first.resize(720, height);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    auto *firstForm = first.findChild<AccountForm *>();
    QTRY_VERIFY(firstForm->widget()->height() > 0);
    // Lets pending layout work finish, so that the second pane is made after the first has its
    // final height.
    QApplication::processEvents();

    CompanySettingsPane pane(*m_store);
    // Straight after construction the later fields must not exist yet; two named placeholder
    // widgets stand in for them.
    for (const QString &key : {u"legal_name"_s, u"phone"_s, u"iban"_s})
        QVERIFY(!pane.findChild<QLineEdit *>(key));
    QVERIFY(!pane.findChild<QCheckBox *>());
    QVERIFY(pane.findChild<QWidget *>(u"companySettingsLaterRows"_s));
    QVERIFY(pane.findChild<QWidget *>(u"companySettingsLater"_s));
    auto *form = pane.findChild<AccountForm *>();
    // Three states: empty while nothing has been painted, then whether the iban field existed at
    // that first paint. A plain bool could not tell "not painted yet" from "painted without it".
    std::optional<bool> ibanAtFirstPaint;
    // Set up before show(), as the first paint comes just once. The lambda refers to locals of
    // this function, which outlive `pane`'s first paint because the wait below holds the test
    // here.
    test::onFirstPaint(form->widget(), [&] { ibanAtFirstPaint = form->widget()->findChild<QLineEdit *>(u"iban"_s) != nullptr; });
    pane.resize(720, height);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTRY_VERIFY(ibanAtFirstPaint.has_value());
    // At a height of 500 the first paint comes without the field, at 2600 with it.
    QCOMPARE(*ibanAtFirstPaint, madeBeforePaint);
    QTRY_VERIFY(pane.findChild<QLineEdit *>(u"iban"_s));
    // The placeholders must go once the real rows are there; left in place they would add their
    // height to the page.
    QVERIFY(!pane.findChild<QWidget *>(u"companySettingsLater"_s));
    QVERIFY(!pane.findChild<QWidget *>(u"companySettingsLaterRows"_s));
    QApplication::processEvents();

    QCOMPARE(form->widget()->height(), firstForm->widget()->height());
    QCOMPARE(form->verticalScrollBar()->maximum(), firstForm->verticalScrollBar()->maximum());
    for (const QString &key : {u"legal_name"_s, u"country"_s, u"email"_s, u"prefix"_s, u"next_number"_s,
                               u"payment_days"_s, u"vat_rate"_s, u"iban"_s}) {
        // The fields are found by object name, which is their key in the invoicing record.
        QLineEdit *field = pane.findChild<QLineEdit *>(key);
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->text(), first.findChild<QLineEdit *>(key)->text());
    }
    QCOMPARE(pane.findChild<QLineEdit *>(u"legal_name"_s)->text(), u"Brindle Touring GmbH"_s);
    QCOMPARE(pane.findChild<QLineEdit *>(u"prefix"_s)->text(), u"BT-"_s);
    QCOMPARE(pane.findChild<QLineEdit *>(u"payment_days"_s)->text(), u"30"_s);
    QCOMPARE(pane.addressEditor()->text(), u"Hafenstraße 1\n20457 Hamburg"_s);
    QVERIFY(pane.smallBusinessBox()->isVisible() && !pane.smallBusinessBox()->isChecked());
    // The sender's labels line up with the message above them and the fields with each other.
    QCOMPARE(pane.findChild<QLineEdit *>(u"legal_name"_s)->mapTo(&pane, QPoint()).x(),
             first.findChild<QLineEdit *>(u"legal_name"_s)->mapTo(&first, QPoint()).x());
    // geometry() is relative to the parent widget, so this compares the place within the section
    // and the size, not the place in the window as the check above does.
    QCOMPARE(pane.findChild<QLineEdit *>(u"phone"_s)->geometry(), first.findChild<QLineEdit *>(u"phone"_s)->geometry());
    const QStringList order = tabWalk(pane.datePicker(), u"Save"_s);
    // Widgets made late join the end of Qt's focus chain unless they are put in order, so the walk
    // is compared with that of the pane that made them all at once.
    QCOMPARE(order, tabWalk(first.datePicker(), u"Save"_s));
    QCOMPARE(order.first(), u"legal_name"_s);
    QVERIFY(order.indexOf(u"phone"_s) < order.indexOf(u"bank_name"_s));
    // Also shows that the walk ended at the button and did not run out of steps.
    QCOMPARE(order.last(), u"Save"_s);
    QVERIFY(order.contains(u"Invoice footer"_s));

    // Typed into, a later field goes into what is saved.
    QLineEdit *iban = pane.findChild<QLineEdit *>(u"iban"_s);
    QTest::keyClicks(iban, u"DE02"_s);
    // The company has no iban stored, so the draft holds exactly the typed text.
    QCOMPARE(pane.draft().invText(u"iban"_s), u"DE02"_s);
}

void CompanySettingsTest::vatRateIsRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // null: refused in the field, nothing sent
    QTest::newRow("decimal comma") << u"7,5"_s << u"7.5"_s;
    QTest::newRow("decimal point") << u"7.5"_s << u"7.5"_s;
    QTest::newRow("whole") << u"19"_s << u"19"_s;
    // QString() is null and stands for a refusal; an empty but non-null string would count as a
    // value to be sent.
    QTest::newRow("words") << u"sieben"_s << QString();
    // The sign is not stripped to leave 19: the whole input is refused.
    QTest::newRow("percent sign") << u"19 %"_s << QString();
}

void CompanySettingsTest::vatRateIsRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    auto pane = shownPane();
    m_server->clearRequests();
    QLineEdit *rate = pane->invField(u"vat_rate"_s);
    // The field holds 19 from the company; without selecting it, typing 7,5 would make 197,5.
    rate->selectAll();
    QTest::keyClicks(rate, typed);
    if (sent.isNull()) {
        QVERIFY(!pane->saveBar()->button()->isEnabled());
        QCOMPARE(rate->toolTip(), RBAmountField::notAnAmount());
        QTest::mouseClick(pane->saveBar()->button(), Qt::LeftButton);
        // A request would arrive some time after the click, so an immediate look at the server
        // would find nothing in any case.
        QTest::qWait(50);
        QVERIFY(m_server->requests(u"PUT"_s, u"/api/v1/company/invoicing"_s).isEmpty());
        return;
    }
    QVERIFY(pane->saveBar()->button()->isEnabled());
    QTest::mouseClick(pane->saveBar()->button(), Qt::LeftButton);
    // The click returns before the save has run, hence the waiting check. The company PUT comes
    // first, so this one takes a moment longer.
    QTRY_COMPARE(m_server->requests(u"PUT"_s, u"/api/v1/company/invoicing"_s).size(), 1);
    QCOMPARE(m_server->requests(u"PUT"_s, u"/api/v1/company/invoicing"_s).first().json().value(u"vat_rate"_s),
             QJsonValue(sent));
}

void CompanySettingsTest::unreadableAnswerIsNoSuccess_data()
{
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("company answer") << u"/api/v1/company"_s;
    QTest::newRow("invoicing answer") << u"/api/v1/company/invoicing"_s;
}

void CompanySettingsTest::unreadableAnswerIsNoSuccess()
{
    QFETCH(QString, unreadable);
    auto pane = shownPane();
    m_server->clearRequests();
    // A 200 whose body is valid JSON but no company record: the request worked, but the answer
    // can't be decoded into one.
    m_server->setReply(u"PUT"_s, unreadable, standin::Reply{200, R"({"ok":true})"});
    QTest::keyClicks(pane->nameField(), u"!"_s);
    QTest::mouseClick(pane->saveBar()->button(), Qt::LeftButton);
    // Both parts are stored all the same, the company is read anew, and the bar says the answer
    // could not be read instead of "Saved".
    QTRY_VERIFY(!m_server->requests(u"GET"_s, u"/api/v1/me/flags"_s).isEmpty());
    QTRY_VERIFY(!pane->isBusy());
    // Unlike a refusal, which stops the save as in saveFailures, an unreadable company answer
    // still lets the invoicing PUT follow.
    QCOMPARE(m_server->requests(u"PUT"_s, u"/api/v1/company"_s).size(), 1);
    QCOMPARE(m_server->requests(u"PUT"_s, u"/api/v1/company/invoicing"_s).size(), 1);
    QCOMPARE(pane->error(), std::optional(AppStore::unreadableAnswerMessage()));
    QVERIFY(!pane->info());
    QCOMPARE(pane->saveBar()->status()->titleLabel()->text(), AppStore::unreadableAnswerMessage());
}

void CompanySettingsTest::typingDuringSaveStays()
{
    auto pane = shownPane();
    m_server->clearRequests();
    // The invoicing answer is slow; the user types on meanwhile.
    m_server->setReply(u"PUT"_s, u"/api/v1/company/invoicing"_s,
                       standin::Reply{200, R"({"id":"org-1","name":"Saved Name","role":"owner","pdf_access":"admins",
                                      "has_logo":false,"logo_url":"/l","xrv_link":false,"regional":{},"invoicing":{},
                                      "issuer_ready":false})", "application/json", 300});
    // Started but not awaited, so the test can act while the save runs. It is kept in `save` to be
    // awaited further down.
    auto save = pane->saveAll();
    // Typing must fall between the second request and its answer. Typed sooner, the blank and 2
    // could still go into the request itself.
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"PUT"_s, u"/api/v1/company/invoicing"_s));
    QTest::keyClicks(pane->nameField(), u" 2"_s);
    test::await(std::move(save));
    QCOMPARE(*pane->info(), u"Saved"_s);
    // The model takes the server's name and the field keeps the user's, so the two differ after
    // this save. Filling the form from every answer would lose the " 2".
    QCOMPARE(CompanyModel::shared().info()->name, u"Saved Name"_s);
    QCOMPARE(pane->nameField()->text(), u"Brindle Touring 2"_s);
}

void CompanySettingsTest::logo()
{
    auto pane = shownPane();
    m_server->clearRequests();
    QTemporaryFile file;
    QVERIFY(file.open());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(&file, "PNG");
    // Closing writes out what is buffered; the file itself stays on disk until the QTemporaryFile
    // is destroyed at the end of the test.
    file.close();
    QFile read(file.fileName());
    QVERIFY(read.open(QIODevice::ReadOnly));
    // Read back from disk, so the upload is compared with the bytes of the file itself and not
    // with a second encoding of the image.
    const QByteArray bytes = read.readAll();

    // A cancelled panel sends nothing.
    CompanyImageFile::setChooserForTesting([] { return std::nullopt; });
    test::await(pane->chooseLogo());
    QVERIFY(m_server->requests().isEmpty());

    // The name is captured by value: the chooser is kept until cleanup, after `file` has gone.
    CompanyImageFile::setChooserForTesting([name = file.fileName()] { return std::optional<QString>(name); });
    test::await(pane->chooseLogo());
    const standin::Request upload = CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/logo"_s);
    QCOMPARE(upload.json().keys(), QStringList{u"data"_s});
    // The image travels as base64 text inside JSON, with the file's bytes unchanged.
    QCOMPARE(upload.json().value(u"data"_s).toString(), QString::fromLatin1(bytes.toBase64()));
    QCOMPARE(*pane->info(), u"Logo saved. It now shows on every day sheet."_s);
    // Still 1 after two calls of chooseLogo: the cancelled one did not count.
    QCOMPARE(CompanyModel::shared().logoVersion(), 1);
    QVERIFY(CompanyModel::shared().info()->hasLogo);
    QCOMPARE(pane->logoButton()->text(), u"Replace image…"_s);
    QVERIFY(pane->removeLogoButton()->isVisible());
    QVERIFY(pane->logoImage()->isVisible());

    test::await(pane->removeLogo());
    const standin::Request removal = CompanyTest::only(*m_server, u"DELETE"_s, u"/api/v1/company/logo"_s);
    QVERIFY(removal.body.isEmpty());
    QCOMPARE(*pane->info(), u"Logo removed."_s);
    // Removing counts as a change too, so the version goes on to 2 and does not fall back.
    QCOMPARE(CompanyModel::shared().logoVersion(), 2);
    QCOMPARE(pane->logoButton()->text(), u"Choose image…"_s);
    QVERIFY(!pane->removeLogoButton()->isVisible());
}

// Makes a main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(CompanySettingsTest)
#include "tst_company_settings.moc"
