// The crew model against the stand-in: loading, stale answers, every write's request, and
// the faults the crew section mends.

#include "CrewTest.h"

#include "support/KeptAheadCases.h"
#include "core/Cache.h"
#include "core/Settings.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QScopeGuard>
#include <QtCore/QThreadPool>

using namespace Qt::StringLiterals;
using namespace crewtest;

namespace {

// Turns a literal into an object for comparing with a request body. Objects are compared by
// content, so spaces, line breaks and the order of keys do not matter. Text that is not a JSON
// object gives an empty object.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Each case starts from an open session: t-spring is selected, its crew and options are already in
// the model and no crew requests are logged. That is why cases read members straight away and can
// expect exact request counts. The model itself is one shared object that stays alive across
// cases. Most writes are checked from both ends: the body the server received, and the model after
// the reload that follows.
class CrewModelTest : public QObject {
    Q_OBJECT

    CrewSession m_session;
    // This reference and the next point into m_session, so it has to be declared before them:
    // members are initialised in the order of declaration.
    standin::Server &m_server = m_session.server;
    AppStore *&m_store = m_session.store;
    CrewModel &model() { return CrewModel::shared(); }

private slots:
    void initTestCase() { QVERIFY(m_session.start()); }
    void init() { QVERIFY(m_session.open()); }
    // Qt Test calls cleanup after a failed case as well, so the next init does not meet a session
    // left open.
    void cleanup() { m_session.close(); }

    // --- Records ---------------------------------------------------------------------------

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("decodes");
        const QByteArray member = R"({"id":"m","name":"A","invite_status":"none","connected":false,"is_tour_admin":false,"is_me":false,"tags":[]})";
        QTest::newRow("no summary, my ids or my missing")
            << (R"({"members":[)" + member + R"(],"groups":[],"can_manage":true,"can_add":true,"can_invite":true})") << true;
        // Leaving out a right is not taken as false: the answer is refused.
        QTest::newRow("no can_invite") << QByteArray(R"({"members":[],"groups":[],"can_manage":true,"can_add":true})") << false;
        QTest::newRow("tags null rejects the whole crew")
            << QByteArray(R"({"members":[{"id":"m","name":"A","invite_status":"none","connected":false,"is_tour_admin":false,"is_me":false,"tags":null}],"groups":[],"can_manage":true,"can_add":true,"can_invite":true})")
            << false;
        QTest::newRow("a tag without name rejects the whole crew")
            << QByteArray(R"({"members":[{"id":"m","name":"A","invite_status":"none","connected":false,"is_tour_admin":false,"is_me":false,"tags":[{"id":"t"}]}],"groups":[],"can_manage":true,"can_add":true,"can_invite":true})")
            << false;
    }

    void decoding()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, decodes);
        bool ok = true;
        try {
            Json::decode<CrewResponse>(answer);
        } catch (const Json::DecodeError &) {
            ok = false;
        }
        QCOMPARE(ok, decodes);
    }

    void optionsCalendars()
    {
        // Left without its closing brace so that each check can end it in its own way. Without the
        // key the calendars are absent, with [] they are present and empty, and the two must stay
        // apart.
        const QByteArray base = R"({"groups":[],"tags":[],"members":[],"areas":[],"permissions":[],"visibility":[],"colors":[],"can_manage":true)";
        QVERIFY(!Json::decode<CrewOptions>(base + "}").calendars);
        QCOMPARE(Json::decode<CrewOptions>(base + R"(,"calendars":[]})").calendars, std::optional(QList<CrewCalendar>{}));
        const CrewMember m = Json::decode<CrewMember>(
            R"({"id":"m","name":"A","role":null,"invite_status":"none","connected":false,"is_tour_admin":false,"is_me":false,"tags":[]})");
        QVERIFY(!m.role);
    }

    // The id tells sheets apart. A sheet for something new has a fixed id, while an edit sheet
    // carries the member's id, so edit sheets of two people count as two different sheets. The
    // members come from the crew that init loaded.
    void sheetIds()
    {
        QCOMPARE(CrewSheet::groupSheet(std::nullopt).id(), u"group-new"_s);
        QCOMPARE(CrewSheet::tagSheet(std::nullopt).id(), u"tag-new"_s);
        QCOMPARE(CrewSheet::addPerson().id(), u"add"_s);
        QCOMPARE(CrewSheet::editMember(*model().member(u"m-anna"_s)).id(), u"edit-m-anna"_s);
        QVERIFY(CrewSheet::editMember(*model().member(u"m-anna"_s)).id() != CrewSheet::editMember(*model().member(u"m-ole"_s)).id());
    }

    // --- Display helpers --------------------------------------------------------------------

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("missing");
        QTest::addColumn<QString>("shown");
        // A typed empty optional: Qt Test checks each value against the type of its column, and a
        // bare std::nullopt would not match.
        const std::optional<QString> none;
        QTest::newRow("plain name trimmed") << u"  Anne-Marie Lutz\t"_s << none << u"Anne-Marie Lutz"_s;
        // From here on most names are mail addresses. The rows expect the part before the @ to be
        // split at separators and at a capital inside the word, digits dropped and the words
        // capitalised: annaBerg77 becomes anna and Berg, then "Anna Berg". Two separators in a row
        // leave no empty word.
        QTest::newRow("dot") << u"anna.berg@x.de"_s << none << u"Anna Berg"_s;
        QTest::newRow("underscore") << u"anna_berg@x.de"_s << none << u"Anna Berg"_s;
        QTest::newRow("two separators") << u"anna.-berg@x.de"_s << none << u"Anna Berg"_s;
        QTest::newRow("plus") << u"anna+berg@x.de"_s << none << u"Anna Berg"_s;
        QTest::newRow("camel case and digits") << u"annaBerg77@x.de"_s << none << u"Anna Berg"_s;
        // An address of digits alone leaves no words. The given replacement then shows, even an
        // empty one; the built-in text appears when no replacement is given.
        QTest::newRow("digits only, missing given") << u"1234@x.de"_s << std::optional(u"?"_s) << u"?"_s;
        QTest::newRow("digits only, empty missing") << u"1234@x.de"_s << std::optional(QString()) << QString();
        QTest::newRow("digits only") << u"1234@x.de"_s << none << u"Name missing"_s;
        QTest::newRow("blank") << u"   "_s << none << u"Name missing"_s;
        QTest::newRow("starts with @") << u"@lena.f"_s << none << u"Lena F"_s;
        QTest::newRow("@ with a space is a name") << u" Ann @ Home "_s << none << u"Ann @ Home"_s;
    }

    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, missing);
        QFETCH(QString, shown);
        QCOMPARE(CrewName::display(name, missing), shown);
    }

    void initialsAndColours()
    {
        CrewMember m;
        // Three words still give two letters, from the first and second word and not from the
        // last: AM, not AB.
        m.name = u"Anna Maria Berg"_s;
        QCOMPARE(m.initials(), u"AM"_s);
        m.name = u"x"_s;
        QCOMPARE(m.initials(), u"X"_s);
        m.name = QString();
        QCOMPARE(m.initials(), u"?"_s);
        // The hash sign is optional and case does not count. The short form #abc is not widened to
        // six digits but ends in the gray used for an absent or blank colour.
        QCOMPARE(CrewHex::color(u"#3e63dd"_s), CrewHex::color(u"3E63DD"_s));
        QCOMPARE(CrewHex::color(u"#3E63DD"_s), QColor(0x3E, 0x63, 0xDD));
        QCOMPARE(CrewHex::color(u"#abc"_s), CrewHex::gray());
        QCOMPARE(CrewHex::color(std::nullopt), CrewHex::gray());
        QCOMPARE(CrewHex::color(u" "_s), CrewHex::gray());
    }

    // Walks one copied member down the order of the pill: passport warning, then the count of
    // filled fields, then nothing at all, or "Profile complete" when the second argument asks for
    // it. An invite status of pending or none shows even over a full profile. The model's own
    // member is not changed.
    void statusPill()
    {
        CrewMember m = *model().member(u"m-anna"_s); // connected with a passport warning
        QCOMPARE(CrewStatus::pill(m, false)->text, u"Passport"_s);
        QCOMPARE(*CrewStatus::help(m), u"Passport expires in days: 45"_s);
        m.profile->passportWarn.reset();
        QCOMPARE(CrewStatus::pill(m, false)->text, u"Profile 11 of 16"_s);
        QVERIFY(!CrewStatus::help(m)); // nothing required is missing
        m.profile->missing = {u"Seat"_s};
        QCOMPARE(*CrewStatus::help(m), u"Missing: Seat"_s);
        // The pill goes by the count, not by the list: Seat is still listed as missing, yet 16 of
        // 16 shows no pill.
        m.profile->filled = m.profile->total;
        QVERIFY(!CrewStatus::pill(m, false));
        QCOMPARE(CrewStatus::pill(m, true)->text, u"Profile complete"_s);
        m.inviteStatus = u"pending"_s;
        QCOMPARE(CrewStatus::pill(m, false)->text, u"Invited"_s);
        m.inviteStatus = u"none"_s;
        QCOMPARE(CrewStatus::pill(m, false)->text, u"Not invited"_s);
        QCOMPARE(model().options()->permLabel(u"gone"_s), u"Like the group"_s);
        QCOMPARE(model().options()->permLabel(u"custom"_s), u"Some areas"_s);
    }

    // --- Loading ----------------------------------------------------------------------------

    void loadsCrewAndOptions()
    {
        test::await(model().load(*m_store));
        QCOMPARE(m_server.requests(u"GET"_s, springCrew).size(), 1);
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/options"_s).size(), 1);
        QVERIFY(model().loaded());
        QVERIFY(QFile::exists(Cache::file(u"crew-t-spring"_s)));
        QVERIFY(QFile::exists(Cache::file(u"crew-options-t-spring"_s)));
        QCOMPARE(model().data()->members.size(), 4);
        QCOMPARE(*model().data()->myMemberId, u"m-tina"_s);
    }

    void keptCopyShowsAtOnceWhileOffline()
    {
        // The server has to come back on the same port, as the store goes on using the address it
        // signed in with. The guard sees to this on an early return from a failed check too.
        const int port = m_server.port();
        m_server.stop();
        const auto restart = qScopeGuard([this, port] { m_server.start(port); });
        test::await(model().load(*m_store)); // no answer: the kept crew, and the store is offline
        QVERIFY(m_store->offlineSince());
        // Going to another tour and back empties the model of t-spring, so the crew that shows
        // afterwards must come from the kept file and not from memory.
        m_store->setSelectedTourID(fall);
        test::await(model().load(*m_store));
        m_store->setSelectedTourID(spring);
        // The load shows the kept crew before its request has ended: no loading figure first.
        QCoro::Task<> loading = model().load(*m_store);
        // A QCoro task runs at once up to its first suspension, so these checks see what load does
        // before it waits for the network.
        QVERIFY(model().data());
        QCOMPARE(model().data()->members.size(), 4);
        QVERIFY(model().options());
        // The failed request must leave the kept crew standing.
        test::await(std::move(loading));
        QCOMPARE(model().data()->members.size(), 4);
    }

    // A stored session's last tour has its kept crew and options decoded ahead, off the main
    // thread. That copy shows only for its own tour, only while it is still the copy on disk,
    // and only while the service is out of reach: its answer shows otherwise.
    void keptCopiesDecodedAheadShowOnlyWhileCurrent_data() { test::keptAheadCases(spring); }

    // preparedFor names the tour whose files are decoded ahead, or is empty to use the stored last
    // tour. writtenAnew changes the file after the decoding, and answers tells whether the service
    // can be reached. For a named tour whose copy must not show, that copy carries a changed first
    // name, so showing it would fail the comparison.
    void keptCopiesDecodedAheadShowOnlyWhileCurrent()
    {
        QFETCH(QString, preparedFor);
        QFETCH(bool, writtenAnew);
        QFETCH(bool, answers);
        test::await(model().load(*m_store)); // kept on disk
        const CrewResponse fresh = *model().data();
        const CrewOptions options = *model().options();
        const QString springFile = Cache::file(u"crew-t-spring"_s);
        QFile keptFile(springFile);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        const QByteArray keptBytes = keptFile.readAll();
        keptFile.close();
        // Another crew: what a copy decoded ahead would wrongly show.
        QJsonObject crew = QJsonDocument::fromJson(keptBytes).object();
        QJsonArray members = crew.value(u"members"_s).toArray();
        QJsonObject first = members.at(0).toObject();
        first.insert(u"name"_s, u"Decoded Ahead"_s);
        members.replace(0, first);
        crew.insert(u"members"_s, members);
        const QByteArray other = QJsonDocument(crew).toJson();
        // The dropped connections imitate a service out of reach. One load is spent on them so
        // that the store knows it is offline before the kept copies come into play.
        if (!answers) {
            m_server.setReply(u"GET"_s, springCrew, standin::Reply{.drop = true});
            m_server.setReply(u"GET"_s, springCrew + u"/options"_s, standin::Reply{.drop = true});
            test::await(model().load(*m_store)); // no answer: the store is offline now
            QVERIFY(m_store->offlineSince());
        }
        const auto answering = qScopeGuard([this] { m_server.clearReplies(); });
        // Empties the model, so what shows later cannot be left over from the loads above.
        model().reset();

        if (preparedFor.isEmpty()) {
            QCOMPARE(Settings::value(u"lastTour"_s).toString(), spring);
            CrewModel::prepareKeptCopies();
        } else {
            const QString file = Cache::file(u"crew-"_s + preparedFor);
            // The changed crew goes to the file in three cases: the file is rewritten later, the
            // service answers, or the copy is another tour's. In the remaining one, t-spring
            // unchanged and offline, the true file stays, because there the prepared copy is the
            // one to show. writeAtomically gives back nothing on success.
            if (writtenAnew || answers || file != springFile)
                QVERIFY(!Cache::writeAtomically(file, other));
            CrewModel::prepareKeptCopies(preparedFor);
        }
        QVERIFY(CrewModel::keptCopiesPrepared());
        QThreadPool::globalInstance()->waitForDone(); // decoded before the file changes again
        // Puts the true bytes back after the decoding, which makes the prepared copy older than
        // the file: load must notice and read the file.
        if (writtenAnew)
            QVERIFY(!Cache::writeAtomically(springFile, keptBytes));

        QCoro::Task<> loading = model().load(*m_store);
        QVERIFY(!CrewModel::keptCopiesPrepared()); // taken, or dropped
        if (answers) {
            QVERIFY(!model().data()); // the loading figure, not the copy
        } else {
            QVERIFY(model().data());
            QCOMPARE(*model().data(), fresh);
            QCOMPARE(*model().options(), options);
        }
        test::await(std::move(loading));
        QCOMPARE(*model().data(), fresh);
    }

    // A write's reload and a refresh can be out at once: the older read, answered last, does
    // not put the older crew back.
    void anOlderReadAnsweredLastIsDropped()
    {
        test::await(model().load(*m_store));
        QFile kept(Cache::file(u"crew-t-spring"_s)); // the answer as the service gave it
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray bytes = kept.readAll();
        const auto crewNamed = [&](const QString &first) {
            QJsonObject crew = QJsonDocument::fromJson(bytes).object();
            QJsonArray members = crew.value(u"members"_s).toArray();
            QJsonObject member = members.at(0).toObject();
            member.insert(u"name"_s, first);
            members.replace(0, member);
            crew.insert(u"members"_s, members);
            return QJsonDocument(crew).toJson();
        };
        // Held for 400 ms and used for one request, so the first load gets it and a later one does
        // not.
        standin::Reply late{200, crewNamed(u"Older Name"_s)};
        late.delayMs = 400;
        late.times = 1;
        m_server.setReply(u"GET"_s, springCrew, late);
        const int asked = int(m_server.requests(u"GET"_s, springCrew).size());
        QCoro::Task<> older = model().load(*m_store);
        // The first request must have reached the server before the reply is exchanged; otherwise
        // it could be given the newer crew and nothing would overlap.
        QTRY_COMPARE(int(m_server.requests(u"GET"_s, springCrew).size()), asked + 1); // held back
        m_server.setReply(u"GET"_s, springCrew, standin::Reply{200, crewNamed(u"Newer Name"_s)});
        test::await(model().load(*m_store));
        QCOMPARE(model().data()->members.at(0).name, u"Newer Name"_s);
        QVERIFY(!model().loading());
        // The older answer comes in now and must change neither the crew nor the loading state,
        // which the newer load had already ended.
        test::await(std::move(older));
        QCOMPARE(model().data()->members.at(0).name, u"Newer Name"_s);
        QVERIFY(!model().loading());
        m_server.clearReplies();
    }

    void sections()
    {
        const QList<CrewListSection> all = model().sections();
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.last().id, u"-"_s);
        QCOMPARE(all.last().title, u"No group"_s);
        // Spaces around the search text and its case are ignored, and sections without a hit are
        // left out. "driv" finds m-anna through the tag Drivers, and a search of blanks counts as
        // none.
        model().setSearch(u"  ANNA "_s);
        QCOMPARE(model().sections().size(), 1);
        QCOMPARE(model().sections().first().members.first().id, u"m-anna"_s);
        model().setSearch(u"driv"_s); // a tag's name
        QCOMPARE(model().sections().first().members.first().id, u"m-anna"_s);
        model().setSearch(u"nobody like this"_s);
        QVERIFY(model().sections().isEmpty());
        model().setSearch(u"   "_s);
        QCOMPARE(model().sections().size(), 4);
    }

    void noTourClearsAndSendsNothing()
    {
        model().setSelection(CrewSelection::forMember(u"m-anna"_s));
        m_store->setSelectedTourID(std::nullopt);
        m_server.clearRequests();
        test::await(model().load(*m_store));
        QVERIFY(!model().data() && !model().options() && !model().selection() && !model().tourID());
        QVERIFY(!model().loaded());
        QVERIFY(m_server.requests(u"GET"_s, springCrew).isEmpty());
    }

    void readOnlyCrewLoadsNoOptions()
    {
        // Set as both the current and the pending selection, so that neither can bring the pane
        // back on the tour selected next, whose crew may not be managed.
        model().setSelection(CrewSelection(CrewSelection::groups));
        model().setPendingSelection(CrewSelection(CrewSelection::groups));
        m_store->setSelectedTourID(fall);
        test::await(model().load(*m_store));
        QVERIFY(model().data());
        QVERIFY(!model().options());
        QVERIFY(!model().selection()); // the groups pane needs managing rights
        // The tour's id contains a slash, a space and a question mark. Encoded as %2F, %20 and %3F
        // they stay inside one path segment and do not start a query.
        QVERIFY(m_server.requests(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/crew/options"_s).isEmpty());
        QCOMPARE(m_server.requests(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/crew"_s).size(), 1);
    }

    // Selection, invite results and the toast belong to a tour and go with it. The search text and
    // an open sheet stay; a save from that sheet still goes to the tour it was opened for.
    void tourSwitchResets()
    {
        model().setSelection(CrewSelection::forMember(u"m-anna"_s));
        model().setSearch(u"an"_s);
        model().setSheet(CrewSheet::addPerson());
        model().setToast(u"Reminder sent."_s);
        test::await(model().invite(*m_store, spring, u"m-ole"_s, false));
        QVERIFY(model().invites().contains(u"m-ole"_s));
        m_store->setSelectedTourID(fall);
        test::await(model().load(*m_store));
        QVERIFY(!model().selection());
        QVERIFY(model().invites().isEmpty());
        QVERIFY(!model().toast());
        QCOMPARE(model().search(), u"an"_s);
        QVERIFY(model().sheet());
    }

    void lateAnswerOfAnotherTourIsDropped()
    {
        standin::Reply slow;
        slow.delayMs = 600;
        slow.body = R"({"members":[],"groups":[],"can_manage":false,"can_add":false,"can_invite":false})";
        m_server.setReply(u"GET"_s, u"/api/v1/tours/fall%2Fleg%202%3F/crew"_s, slow);
        m_store->setSelectedTourID(fall);
        auto first = model().load(*m_store);
        // Long enough for the request to go out, far shorter than the 600 ms of its answer, so the
        // tour changes while the answer is pending.
        QTest::qWait(50);
        m_store->setSelectedTourID(spring);
        test::await(std::move(first));
        QCOMPARE(model().tourID(), std::optional(fall)); // the load of the new tour has not run yet
        // The first load had moved the model to the other tour, so t-spring's crew is gone, and
        // the late answer was not taken in: nothing shows until the next load.
        QVERIFY(!model().data());
        QVERIFY(!model().loaded());
        test::await(model().load(*m_store));
        QCOMPARE(model().tourID(), std::optional(spring));
        QCOMPARE(model().data()->members.size(), 4);
    }

    void optionsFailKeepCrew()
    {
        // Crew and options are fetched separately. The failed options request leaves the crew
        // usable and the load counted as done, but the options loaded in init are dropped and not
        // kept.
        m_server.setReply(u"GET"_s, springCrew + u"/options"_s, standin::Reply{500, "{}"});
        test::await(model().load(*m_store));
        QVERIFY(model().data());
        QVERIFY(!model().options());
        QVERIFY(model().loaded());
    }

    void selectionCorrection()
    {
        // An id that is not in the crew is dropped by a load, one that is there survives it. The
        // last reply has no people and no summary, so the summary pane loses its selection too.
        model().setSelection(CrewSelection::forMember(u"m-gone"_s));
        test::await(model().load(*m_store));
        QVERIFY(!model().selection());
        model().setSelection(CrewSelection::forMember(u"m-anna"_s));
        test::await(model().load(*m_store));
        QCOMPARE(model().selection(), std::optional(CrewSelection::forMember(u"m-anna"_s)));
        model().setSelection(CrewSelection(CrewSelection::summary));
        m_server.setReply(u"GET"_s, springCrew,
                          standin::Reply{200, R"({"members":[],"groups":[],"can_manage":true,"can_add":true,"can_invite":true})"});
        test::await(model().load(*m_store));
        QVERIFY(!model().selection());
    }

    // --- Writes -----------------------------------------------------------------------------

    void addPersonWithInvitation()
    {
        // The spaces round the name are gone in the expected body. preselectGroup picks g-band,
        // and the invite flag is sent as true without being set here.
        CrewPersonDraft draft;
        draft.name = u"  Sam Smith "_s;
        draft.email = u"sam@smith-sons.example"_s;
        draft.preselectGroup(model().options());
        // The writes give back an error text for the sheet to show, or nothing when done.
        const auto error = test::await(model().addPerson(*m_store, spring, draft));
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew),
                 json(R"({"full_name":"Sam Smith","role_on_tour":"","email":"sam@smith-sons.example","phone":"","group_id":"g-band","invite":true})"));
        const QString id = model().selection()->memberID();
        QVERIFY(model().member(id));
        QCOMPARE(model().invites().value(id).mailed, std::optional(true));
        // The add request carried the invitation and its answer the mail result, so no second
        // request may follow.
        QVERIFY(m_server.requests(u"POST"_s, springCrew + u"/"_s + id + u"/invite"_s).isEmpty());
    }

    void addPersonWithoutEmailAsksForALink()
    {
        CrewPersonDraft draft;
        draft.name = u"Rita"_s;
        draft.role = u"Keys"_s;
        QVERIFY(!test::await(model().addPerson(*m_store, spring, draft)));
        const QString id = model().selection()->memberID();
        // Without an address nothing can be mailed. A second request with send false fetches a
        // link, and mailed stays unset, which is not the same as false.
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew + u"/"_s + id + u"/invite"_s), json(R"({"send":false})"));
        QVERIFY(model().invites().contains(id));
        QVERIFY(!model().invites().value(id).mailed);
    }

    void addPersonRefused()
    {
        CrewPersonDraft draft;
        draft.name = u"Bad"_s;
        draft.email = u"not an address"_s;
        QCOMPARE(test::await(model().addPerson(*m_store, spring, draft)), std::optional(u"Please enter a valid email address."_s));
        QVERIFY(m_server.requests(u"GET"_s, springCrew).isEmpty());
    }

    void editMemberRightsAndGroup()
    {
        const CrewMember anna = *model().member(u"m-anna"_s);
        CrewMemberDraft draft = CrewMemberDraft::from(anna);
        QCOMPARE(draft.permission, u"custom"_s);
        draft.groupId = u"g-band"_s; // the Merch tag belongs to the crew group: not offered any more
        // Still put into the draft, to show that the save itself leaves it out: the expected body
        // has tag-drivers alone.
        draft.tags.insert(u"tag-merch"_s);
        draft.visibility = u"custom"_s;
        draft.visGroups = {u"g-mgmt"_s, u"g-band"_s};
        // Joins notes and schedule, which the draft took from the member. Both lists are expected
        // in sorted order: g-band before g-mgmt, although named the other way round above.
        draft.custom.insert(u"travel"_s);
        QVERIFY(!test::await(model().saveMember(*m_store, spring, anna, draft)));
        QCOMPARE(onlyBody(m_server, u"PATCH"_s, springCrew + u"/m-anna"_s),
                 json(R"({"full_name":"Anna Berg","role_on_tour":"FOH","email":"anna@example.com","phone":"+49 170 1234567",
                          "group_id":"g-band","permission":"custom","custom":["notes","schedule","travel"],
                          "visibility":"custom","visibility_groups":["g-band","g-mgmt"],"tags":["tag-drivers"],
                          "is_tour_admin":false})"));
        const CrewMember after = *model().member(u"m-anna"_s);
        QCOMPARE(after.groupName, std::optional(u"Band"_s));
        QCOMPARE(after.rights->visibility, std::optional(u"custom"_s));
    }

    void editMemberWithoutAccountSendsNoAdminFlag()
    {
        const CrewMember ole = *model().member(u"m-ole"_s);
        // A draft without changes still sends the whole record, with empty strings and lists where
        // nothing is set. The admin flag is left out altogether and not sent as false.
        QVERIFY(!test::await(model().saveMember(*m_store, spring, ole, CrewMemberDraft::from(ole))));
        QCOMPARE(onlyBody(m_server, u"PATCH"_s, springCrew + u"/m-ole"_s),
                 json(R"({"full_name":"Ole Sand","role_on_tour":"Drums","email":"ole@example.com","phone":"","group_id":"g-band",
                          "permission":"","custom":[],"visibility":"","visibility_groups":[],"tags":[]})"));
    }

    void groups()
    {
        CrewGroupDraft draft = CrewGroupDraft::from(std::nullopt, model().options());
        QCOMPARE(draft.color, u"#F76B15"_s); // position 3 of 6 with three groups
        draft.name = u" Support "_s;
        draft.initials = u"SP"_s;
        QVERIFY(!test::await(model().saveGroup(*m_store, spring, std::nullopt, draft)));
        // A new group starts as read_only and own_group; the draft was given just a name and
        // initials.
        QCOMPARE(onlyBody(m_server, u"POST"_s, u"/api/v1/tours/t-spring/groups"_s),
                 json(R"({"name":"Support","initials":"SP","color":"#F76B15","permission":"read_only","custom":[],
                          "visibility":"own_group","visibility_groups":[]})"));
        const CrewGroupInfo crew = model().options()->groups.at(1);
        CrewGroupDraft edit = CrewGroupDraft::from(crew, model().options());
        edit.permission = u"all"_s; // the areas ticked under "custom" are still sent
        // Passing the existing group makes this a PUT to its id; without one the same call posted
        // a new group. The whole record goes out although one field changed.
        QVERIFY(!test::await(model().saveGroup(*m_store, spring, crew, edit)));
        QCOMPARE(onlyBody(m_server, u"PUT"_s, u"/api/v1/tours/t-spring/groups/g-crew"_s),
                 json(R"({"name":"Crew","initials":"CR","color":"#3E63DD","permission":"all","custom":["schedule","travel"],
                          "visibility":"custom","visibility_groups":["g-band"]})"));
    }

    void deleteGroupMovesPeople()
    {
        QVERIFY(!test::await(model().deleteGroup(*m_store, spring, u"g-band"_s, u"g-crew"_s)));
        const QList<standin::Request> sent = m_server.requests(u"DELETE"_s, u"/api/v1/tours/t-spring/groups/g-band"_s);
        QCOMPARE(sent.size(), 1);
        // The target group is sent twice, in the query and in the body, and both are checked.
        QCOMPARE(sent.first().query, u"move_to=g-crew"_s);
        QCOMPARE(sent.first().json(), json(R"({"move_to":"g-crew"})"));
        // The person has moved without a write of their own, and the reloaded options are down
        // from 3 groups to 2.
        QCOMPARE(model().member(u"m-ole"_s)->groupId, std::optional(u"g-crew"_s));
        QCOMPARE(model().options()->groups.size(), 2);
        // A refusal is the service's text.
        QCOMPARE(test::await(model().deleteGroup(*m_store, spring, u"g-crew"_s, u"g-crew"_s)),
                 std::optional(u"Choose the group that takes over the people and items."_s));
    }

    void tags()
    {
        CrewTagDraft draft = CrewTagDraft::from(std::nullopt, model().options());
        QCOMPARE(draft.color, model().options()->colors.at(0)); // (2 + 4) % 6
        draft.name = u"Bus 1"_s;
        draft.parent = u"g-crew"_s;
        draft.members = {u"m-tina"_s, u"m-anna"_s}; // Tina is not offered under the crew group
        QVERIFY(!test::await(model().saveTag(*m_store, spring, std::nullopt, draft)));
        // m-tina is gone from the sent list, filtered at the save like the foreign tag in
        // editMemberRightsAndGroup.
        QCOMPARE(onlyBody(m_server, u"POST"_s, u"/api/v1/tours/t-spring/tags"_s),
                 json(R"({"name":"Bus 1","initials":"","color":"#E5484D","parent_group_id":"g-crew","members":["m-anna"]})"));
        const CrewTagInfo drivers = model().options()->tags.first();
        CrewTagDraft edit = CrewTagDraft::from(drivers, model().options());
        // This tag has no parent group, so the filter by group does not apply and m-ole of the
        // band is sent along.
        edit.members.insert(u"m-ole"_s);
        QVERIFY(!test::await(model().saveTag(*m_store, spring, drivers, edit)));
        QCOMPARE(onlyBody(m_server, u"PUT"_s, u"/api/v1/tours/t-spring/tags/tag-drivers"_s),
                 json(R"({"name":"Drivers","initials":"DR","color":"#F76B15","parent_group_id":"","members":["m-anna","m-ole"]})"));
        QVERIFY(!test::await(model().deleteTag(*m_store, spring, u"tag-drivers"_s)));
        QCOMPARE(onlyBody(m_server, u"DELETE"_s, u"/api/v1/tours/t-spring/tags/tag-drivers"_s), QJsonObject{});
    }

    void invitesAndReminders()
    {
        QVERIFY(!test::await(model().invite(*m_store, spring, u"m-ole"_s, true)));
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew + u"/m-ole/invite"_s), json(R"({"send":true})"));
        QCOMPARE(model().invites().value(u"m-ole"_s).email, std::optional(u"ole@example.com"_s));
        QVERIFY(!test::await(model().remind(*m_store, spring, u"m-anna"_s)));
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew + u"/remind"_s), json(R"({"member_id":"m-anna"})"));
        QCOMPARE(model().toast(), std::optional(u"Reminder sent."_s));
        m_server.setReply(u"POST"_s, springCrew + u"/remind"_s, standin::Reply{422, R"({"message":"Unknown action."})"});
        // Cleared, because the toast of the successful reminder would otherwise still be there and
        // hide whether the refused one set its own.
        model().setToast(std::nullopt);
        QCOMPARE(test::await(model().remind(*m_store, spring, u"m-anna"_s)), std::optional(u"Unknown action."_s));
        QVERIFY(!model().toast());
    }

    void remove()
    {
        // Selected first, so that the removal has to clear the selection along with the member.
        model().setSelection(CrewSelection::forMember(u"m-ole"_s));
        QVERIFY(!test::await(model().remove(*m_store, spring, u"m-ole"_s)));
        QCOMPARE(onlyBody(m_server, u"DELETE"_s, springCrew + u"/m-ole"_s), QJsonObject{});
        QVERIFY(!model().selection());
        QVERIFY(!model().member(u"m-ole"_s));
        QCOMPARE(test::await(model().remove(*m_store, spring, u"m-tina"_s)),
                 std::optional(u"You cannot remove yourself from the tour."_s));
    }

    void calendars()
    {
        QVERIFY(!test::await(model().setCalendar(*m_store, spring, u"group:g-band"_s, u"create"_s)));
        QCOMPARE(onlyBody(m_server, u"POST"_s, u"/api/v1/tours/t-spring/calendars"_s),
                 json(R"({"target":"group:g-band","action":"create"})"));
        QVERIFY(model().options()->calendars->at(1).https);
    }

    void importTwoPeople()
    {
        // With no source named the answer picks one itself and says which in sourceId.
        const auto list = test::await(model().loadImport(*m_store, spring, std::nullopt));
        QVERIFY(list);
        QCOMPARE(list->sourceId, std::optional(u"t-2024"_s));
        QVERIFY(list->people.first().already); // Anna is on the tour
        const auto outcome = test::await(model().runImport(*m_store, spring, u"t-2024"_s, {u"p-lena"_s, u"p-max"_s}, true));
        QVERIFY(!outcome.error);
        QCOMPARE(onlyBody(m_server, u"POST"_s, springCrew + u"/import"_s),
                 json(R"({"from":"t-2024","people":["p-lena","p-max"],"invite":true})"));
        QCOMPARE(outcome.done, std::optional(u"2 people added from Winter 2024 · 1 invite emailed"_s));
        QCOMPARE(model().data()->members.size(), 6);
        const auto other = test::await(model().loadImport(*m_store, spring, u"t 2023/b?"_s));
        QVERIFY(!other); // unknown source: the status bar says why
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/import"_s).last().query, u"from=t%202023%2Fb%3F"_s);
    }

    void profileRoundTrip()
    {
        const auto form = test::await(model().loadProfile(*m_store, spring, u"m-anna"_s));
        QVERIFY(form);
        QCOMPARE(form->sections.size(), 4);
        // The form is flattened to one map of key and value over all sections. The save sends the
        // whole map, not just the changed shirt size, so a field left out here would be missing
        // from the request.
        QMap<QString, QString> values;
        for (const auto &s : form->sections)
            for (const auto &f : s.fields)
                values.insert(f.key, f.value);
        values[u"shirt"_s] = u"M"_s;
        const auto saved = test::await(model().saveProfile(*m_store, spring, u"m-anna"_s, values));
        QVERIFY(!saved.error && saved.form);
        const QJsonObject fields = onlyBody(m_server, u"PUT"_s, springCrew + u"/m-anna/profile"_s).value(u"fields"_s).toObject();
        QCOMPARE(fields.size(), values.size());
        QCOMPARE(fields.value(u"shirt"_s).toString(), u"M"_s);
        QCOMPARE(fields.value(u"passport_number"_s).toString(), u"C01X00T47"_s); // locked, still sent
    }

    // --- Mended faults ----------------------------------------------------------------------

    void suggestionQueryIsEncodedWhole()
    {
        // Unencoded, the ampersand would cut the value to "Smith " and make " Sons" a second
        // parameter.
        const auto hits = test::await(model().suggest(*m_store, spring, u"Smith & Sons"_s));
        QVERIFY(hits);
        QCOMPARE(m_server.requests(u"GET"_s, springCrew + u"/suggest"_s).last().query, u"q=Smith%20%26%20Sons"_s);
        QCOMPARE(hits->results.size(), 1);
        QCOMPARE(hits->results.first().org, u"Smith & Sons"_s);
    }

    void noSelectedTourKeepsTheSheetOpen()
    {
        const CrewMember anna = *model().member(u"m-anna"_s);
        m_store->setSelectedTourID(std::nullopt);
        // With an empty log the last check covers all five calls: none of them may send a request.
        m_server.clearRequests();
        const QString selectATour = u"Select a tour"_s;
        // Even a call that names its tour is refused while none is selected in the store.
        QCOMPARE(test::await(model().saveMember(*m_store, spring, anna, CrewMemberDraft::from(anna))), std::optional(selectATour));
        QCOMPARE(test::await(model().saveGroup(*m_store, std::nullopt, std::nullopt, CrewGroupDraft{})), std::optional(selectATour));
        QCOMPARE(test::await(model().deleteTag(*m_store, std::nullopt, u"x"_s)), std::optional(selectATour));
        QCOMPARE(test::await(model().addPerson(*m_store, std::nullopt, CrewPersonDraft{})), std::optional(selectATour));
        QCOMPARE(test::await(model().runImport(*m_store, std::nullopt, u"t"_s, {}, true)).error, std::optional(selectATour));
        QVERIFY(m_server.requests().isEmpty());
    }

    void undecodableSuccessCountsAsDone_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("invite") << u"invite"_s;
        QTest::newRow("add person") << u"add"_s;
        QTest::newRow("profile") << u"profile"_s;
        QTest::newRow("import") << u"import"_s;
    }

    void undecodableSuccessCountsAsDone()
    {
        QFETCH(QString, which);
        // The status says the write went through, but the body cannot be decoded. Reporting an
        // error would invite a second send of something already done, so the result is success
        // without the details.
        const standin::Reply garbled{200, "<html>ok</html>", "text/html"};
        std::optional<QString> error;
        if (which == u"invite"_s) {
            m_server.setReply(u"POST"_s, springCrew + u"/m-ole/invite"_s, garbled);
            error = test::await(model().invite(*m_store, spring, u"m-ole"_s, true));
            // The answer was to bring the invite details, so without it there is no entry;
            // likewise the import below has no done text.
            QVERIFY(!model().invites().contains(u"m-ole"_s));
        } else if (which == u"add"_s) {
            m_server.setReply(u"POST"_s, springCrew, garbled);
            CrewPersonDraft draft;
            draft.name = u"Kim"_s;
            error = test::await(model().addPerson(*m_store, spring, draft));
        } else if (which == u"profile"_s) {
            m_server.setReply(u"PUT"_s, springCrew + u"/m-anna/profile"_s, garbled);
            error = test::await(model().saveProfile(*m_store, spring, u"m-anna"_s, {{u"shirt"_s, u"L"_s}})).error;
        } else {
            m_server.setReply(u"POST"_s, springCrew + u"/import"_s, garbled);
            const auto outcome = test::await(model().runImport(*m_store, spring, u"t-2024"_s, {u"p-max"_s}, true));
            error = outcome.error;
            QVERIFY(!outcome.done);
        }
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(m_server.requests(u"GET"_s, springCrew).size(), 1); // reloaded as after a success
    }

    void saveGoesToTheTourTheSheetWasOpenedFor()
    {
        const CrewMember anna = *model().member(u"m-anna"_s);
        m_store->setSelectedTourID(fall); // switched while the sheet was open
        // The tour comes in as an argument and the path is built from it, not from the store's
        // present selection. Otherwise the change would be sent to a tour that this member was not
        // opened from.
        QVERIFY(!test::await(model().saveMember(*m_store, spring, anna, CrewMemberDraft::from(anna))));
        QCOMPARE(m_server.requests(u"PATCH"_s, springCrew + u"/m-anna"_s).size(), 1);
        QVERIFY(m_server.requests(u"PATCH"_s, u"/api/v1/tours/fall%2Fleg%202%3F/crew/m-anna"_s).isEmpty());
    }

    void profilesStayPrivateAndGoAtSignOut()
    {
        test::await(model().loadProfile(*m_store, spring, u"m-anna"_s));
        const QString crewFile = Cache::file(u"crew-t-spring"_s);
        QVERIFY(QFile::exists(crewFile));
        // The masked bits must all be clear: the group and others cannot read the file, and others
        // cannot write to it. For the folder, others may not enter it either.
        QCOMPARE(QFile::permissions(crewFile) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        QCOMPARE(QFile::permissions(Cache::dir()) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
        // The profile form (passport number, birth date) is never written to disk.
        for (const QString &name : QDir(Cache::dir()).entryList(QDir::Files))
            QVERIFY2(!name.contains(u"profile"_s), qPrintable(name));
        // Signing out deletes the kept file and empties the shared model, so the next person to
        // sign in finds nothing of this crew there.
        m_store->logout();
        QVERIFY(!QFile::exists(crewFile));
        QVERIFY(!model().data() && !model().options() && !model().tourID() && model().invites().isEmpty());
    }

    // --- German ------------------------------------------------------------------------------

    void missingFieldsInGerman()
    {
        // The missing fields are named in English in the record and translated when the text is
        // built.
        Settings::setValue(u"language"_s, u"de"_s);
        CrewMember anna = *model().member(u"m-anna"_s);
        anna.profile->passportWarn.reset();
        anna.profile->missing = {u"Passport number"_s, u"Date of birth"_s};
        QCOMPARE(*CrewStatus::missingHelp(anna), u"Fehlt: Passnummer, Geburtsdatum"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }
};

QTEST_MAIN(CrewModelTest)
#include "tst_crew_model.moc"
