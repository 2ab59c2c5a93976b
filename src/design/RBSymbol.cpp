/*
 * Turns a symbol name into a drawing, a label, an icon or a finished pixmap. Drawings come through
 * resolved(), which asks asset() for the application's own one first and then the theme table, and
 * keeps the answer; drawing() and resolves() both read that record. The icon() functions only wrap
 * the name and a colour in an RBSymbolIconEngine, which calls back into drawing() for the shape,
 * so making an icon costs no lookup. useBreeze() has to run before the theme is asked for
 * anything, and resolved() sees to that. The tables and caches are function statics without locks.
 */
#include "design/RBSymbol.h"

#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBSymbolIconEngine.h"
#include "design/RBSymbolPixmaps.h"

#include <QtCore/QHash>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include <bit>

namespace {

// Symbol name → freedesktop icon name in the Breeze theme. Symbols the application draws
// itself (resources "rb." + name: beds, buildings, vehicles, fixtures, documents, the status
// marks), because Breeze has none or only a coloured one, need no entry.
const QHash<QString, QString> &themeTable()
{
    // Built on the first call and only read afterwards. Several symbols may share one icon: "bell"
    // and "bell.badge" both give "notifications", so the badge is lost unless the application
    // draws that symbol itself.
    static const QHash<QString, QString> table = [] {
        struct Pair {
            const char *symbol;
            const char *icon;
        };
        static constexpr Pair pairs[] = {
            {"airplane", "network-flightmode-on"},
            {"airplane.departure", "network-flightmode-on"},
            {"archivebox", "archive-extract"},
            {"arrow.clockwise", "view-refresh"},
            {"arrow.counterclockwise", "edit-undo"},
            {"arrow.down", "arrow-down"},
            {"arrow.down.circle", "download"},
            {"arrow.down.doc", "document-import"},
            {"arrow.down.left", "arrow-down"},
            {"arrow.right", "arrow-right"},
            {"arrow.triangle.2.circlepath", "view-refresh"},
            {"arrow.up", "arrow-up"},
            {"arrow.up.forward.app", "window-new"},
            {"arrow.up.right", "document-open-remote"},
            {"arrow.uturn.backward", "edit-undo"},
            {"bag", "package"},
            {"banknote", "view-financial-account-cash"},
            {"bell", "notifications"},
            {"bell.badge", "notifications"},
            {"bell.slash", "notifications-disabled"},
            {"book.closed", "bookmarks"},
            {"bubble.left", "dialog-messages"},
            {"bubble.left.and.bubble.right", "dialog-messages"},
            {"bubble.left.and.exclamationmark.bubble.right", "dialog-messages"},
            {"calendar", "view-calendar"},
            {"calendar.badge.clock", "view-calendar-time-spent"},
            {"calendar.badge.exclamationmark", "view-calendar-special-occasion"},
            {"calendar.badge.plus", "appointment-new"},
            {"car", "car"},
            {"car.2", "car"},
            {"cart.badge.plus", "amarok_cart_add"},
            {"chart.bar", "office-chart-bar"},
            {"chart.bar.doc.horizontal", "office-report"},
            {"chart.bar.xaxis", "office-chart-bar"},
            {"chart.line.uptrend.xyaxis", "office-chart-line"},
            {"chart.pie", "office-chart-pie"},
            {"checklist", "view-task"},
            {"checkmark", "dialog-ok"},
            {"checkmark.message", "mail-mark-read"},
            {"checkmark.seal", "security-high"},
            {"checkmark.seal.fill", "security-high"},
            {"chevron.down", "arrow-down"},
            {"chevron.left", "go-previous"},
            {"chevron.right", "go-next"},
            {"chevron.up.chevron.down", "arrow-up-double"},
            {"chevron.right.2", "arrow-right-double"},
            {"chevron.down.2", "arrow-down-double"},
            {"clock", "clock"},
            {"clock.arrow.circlepath", "view-history"},
            {"clock.badge", "chronometer"},
            {"doc.badge.arrow.up", "document-export"},
            {"doc.badge.plus", "document-new"},
            {"doc.on.clipboard", "edit-paste"},
            {"doc.on.doc", "edit-copy"},
            {"doc.plaintext", "text-plain"},
            {"doc.richtext", "document-print-preview"},
            {"doc.text", "document-edit"},
            {"doc.text.image", "document-preview"},
            {"doc.text.magnifyingglass", "document-preview"},
            {"door.left.hand.open", "application-exit"},
            {"drop", "raindrop"},
            {"ellipsis", "view-more-horizontal-symbolic"},
            {"ellipsis.circle", "view-more-symbolic"},
            {"envelope", "mail-message"},
            {"envelope.badge", "mail-unread-new"},
            {"envelope.badge.shield.half.filled", "mail-signed"},
            {"envelope.open", "mail-read"},
            {"exclamationmark.bubble", "dialog-warning"},
            {"exclamationmark.triangle", "dialog-warning"},
            {"eye", "visibility"},
            {"eye.slash", "hint"},
            {"film", "video-x-generic"},
            {"flag", "flag"},
            {"folder", "folder"},
            {"gearshape", "configure"},
            {"globe", "globe"},
            {"hand.raised", "dialog-cancel"},
            {"hand.raised.fill", "dialog-cancel"},
            {"hourglass", "chronometer"},
            {"info.circle", "dialog-information"},
            {"iphone", "smartphone"},
            {"ladybug", "tools-report-bug"},
            {"line.3.horizontal.decrease", "view-filter"},
            {"line.3.horizontal.decrease.circle", "view-filter"},
            {"line.3.horizontal.decrease.circle.fill", "view-filter"},
            {"link", "link"},
            {"link.badge.plus", "insert-link"},
            {"list.bullet", "format-list-unordered"},
            {"list.bullet.clipboard", "view-task"},
            {"list.bullet.rectangle", "view-list-details"},
            {"list.clipboard", "view-task"},
            {"list.number", "format-list-ordered"},
            {"key", "primarykey_constraint"},
            {"lock", "lock"},
            {"lock.shield", "security-high"},
            {"macwindow", "window"},
            {"magnifyingglass", "search"},
            {"map", "map-flat"},
            {"mappin.and.ellipse", "mark-location"},
            {"minus", "list-remove"},
            {"minus.circle", "list-remove"},
            {"moon.zzz", "system-suspend"},
            {"music.mic", "audio-input-microphone"},
            {"note.text", "note"},
            {"number", "format-list-ordered"},
            {"number.square", "format-list-ordered"},
            {"opticaldisc", "media-optical"},
            {"paintbrush", "draw-brush"},
            {"paperclip", "mail-attachment"},
            {"paperplane", "mail-send"},
            {"parkingsign", "car"},
            {"pencil", "edit-rename"},
            {"percent", "format-number-percent"},
            {"person", "user"},
            {"person.2", "system-users"},
            {"person.3", "group"},
            {"person.badge.key", "user-group-properties"},
            {"person.badge.minus", "list-remove-user"},
            {"person.badge.plus", "list-add-user"},
            {"person.badge.shield.checkmark", "user-group-properties"},
            {"person.crop.circle", "user-identity"},
            {"person.crop.circle.badge.exclamationmark", "user-identity"},
            {"person.crop.circle.badge.questionmark", "user-identity"},
            {"person.crop.rectangle", "user-identity"},
            {"person.text.rectangle", "view-pim-contacts"},
            {"phone", "call-start"},
            {"photo", "image-x-generic"},
            {"plus", "list-add"},
            {"point.topleft.down.curvedto.point.bottomright.up", "routeplanning"},
            {"power", "system-shutdown"},
            {"printer", "document-print"},
            {"questionmark.bubble", "help-contextual"},
            {"questionmark.circle", "help-about"},
            {"repeat", "media-playlist-repeat"},
            {"safari", "globe"},
            {"shippingbox", "package"},
            {"signature", "document-sign"},
            {"slider.horizontal.3", "configure"},
            {"sparkles", "tools-wizard"},
            {"speaker.wave.2", "audio-volume-medium"},
            {"square.and.arrow.down", "document-save"},
            {"square.and.arrow.up", "document-share"},
            {"square.and.pencil", "document-edit"},
            {"square.grid.2x2", "view-grid"},
            {"square.grid.3x2", "view-grid"},
            {"square.on.square", "edit-copy"},
            {"square.stack", "view-list-icons"},
            {"star", "rating"},
            {"star.fill", "rating"},
            {"table.furniture", "table"},
            {"tablecells", "table"},
            {"tag", "tag"},
            {"text.alignleft", "format-justify-left"},
            {"text.bubble", "dialog-messages"},
            {"trash", "edit-delete"},
            {"tray", "mail-folder-inbox"},
            {"tray.and.arrow.down", "document-import"},
            {"tray.and.arrow.up", "document-export"},
            {"wand.and.stars", "tools-wizard"},
            {"waveform", "audio-x-generic"},
            {"wifi", "network-wireless"},
            {"wifi.exclamationmark", "network-wireless-disconnected"},
            {"wifi.slash", "network-wireless-disconnected"},
            {"xmark", "window-close"},
            {"xmark.circle", "dialog-cancel"},
        };
        QHash<QString, QString> t;
        // insert() replaces, so of two rows with the same symbol the later one would win. Both
        // texts are read as Latin-1, so rows must keep to that character set.
        for (const Pair &p : pairs)
            t.insert(QString::fromLatin1(p.symbol), QString::fromLatin1(p.icon));
        return t;
    }();
    return table;
}

// Symbols of the common actions and the English text of their accessibility label.
const QHash<QString, const char *> &labelTable()
{
    // The texts stay English here and tableLabel() translates them. The table keeps bare pointers,
    // which is right only for string literals, as those live as long as the program.
    static const QHash<QString, const char *> table = {
        {QStringLiteral("ellipsis"), "More"},
        {QStringLiteral("ellipsis.circle"), "More"},
        {QStringLiteral("plus"), "Add"},
        {QStringLiteral("trash"), "Delete"},
        {QStringLiteral("xmark"), "Close"},
        {QStringLiteral("pencil"), "Edit"},
        {QStringLiteral("square.and.arrow.up"), "Share"},
        {QStringLiteral("magnifyingglass"), "Search"},
        {QStringLiteral("arrow.clockwise"), "Refresh"},
        {QStringLiteral("doc.on.doc"), "Copy"},
        {QStringLiteral("gearshape"), "Settings"},
        {QStringLiteral("line.3.horizontal.decrease"), "Filter"},
        {QStringLiteral("chevron.left"), "Back"},
        {QStringLiteral("chevron.right"), "Forward"},
    };
    return table;
}

// Own drawings present, by symbol name (filled on demand; main thread only).
QHash<QString, bool> &assetCache()
{
    // Holds the answer no as well as yes, under the full "rb." name. Unlike the record in
    // resolved() it is not emptied when the icon theme changes, since own drawings do not come
    // from the theme.
    static QHash<QString, bool> cache;
    return cache;
}

// What the icon theme gives a symbol: its source icon (own drawing or the theme's), and
// whether it has one. Finding a theme icon walks the theme's folders (and those it inherits), so
// each symbol is looked up once and the answer kept until the icon theme, its fallback or its
// search folders change; then every symbol is looked up anew in the new theme (main thread only).
struct Resolved {
    // Stays null when nothing was found, which is what drawing() tests.
    QIcon source;
    bool found = false;
};

// The icon theme as a lookup sees it. Read at every lookup, so it only copies Qt's shared
// values (no text is built) and compares them.
struct ThemeStamp {
    QString name;
    QString fallback;
    QStringList paths;
    // Compares all three members, and C++20 derives the != used in resolved() from it. A setting
    // added to the struct joins the comparison by itself.
    bool operator==(const ThemeStamp &) const = default;
};

ThemeStamp themeStamp()
{
    return {QIcon::themeName(), QIcon::fallbackThemeName(), QIcon::themeSearchPaths()};
}

// Returns a reference into the static hash. It holds only until the next call, which may clear the
// hash or move its entries while inserting, so callers copy what they need at once: drawing() the
// icon, resolves() the flag.
const Resolved &resolved(const QString &name)
{
    // Must come before the stamp is taken: the first call changes the theme's name and folders,
    // and a stamp read earlier would make the next lookup throw the first answer away.
    RBSymbol::useBreeze();
    static QHash<QString, Resolved> known;
    static ThemeStamp knownTheme;
    ThemeStamp theme = themeStamp();
    // After this step the hash holds only answers found under the current theme. On the first call
    // the remembered stamp is still empty and there is nothing to clear.
    if (theme != knownTheme) {
        known.clear();
        knownTheme = std::move(theme);
    }
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;
    // Every button and row asks for its symbol; an icon made from a file reads and parses the
    // drawing at once, so each symbol's source is made once and shared.
    Resolved r;
    // The own drawing wins even when the table has a row too. For "plus" this asks for "rb.plus";
    // only without it does the table's "list-add" go to the theme.
    if (const auto a = RBSymbol::asset(name)) {
        r.source = QIcon(RBAssets::path(*a));
        r.found = true;
    } else {
        const QString icon = themeTable().value(name);
        // A row in the table is not enough, as the installed theme may lack the icon. Then the
        // source stays null and found stays false, so resolves() answers no and the engine draws
        // the missing mark.
        if (!icon.isEmpty() && QIcon::hasThemeIcon(icon)) {
            r.source = QIcon::fromTheme(icon);
            r.found = true;
        }
    }
    // A failed search is kept too; otherwise a symbol without a drawing would walk the theme's
    // folders at every request.
    return *known.insert(name, r);
}

} // namespace

namespace RBSymbol {

std::optional<QString> asset(const QString &name)
{
    const QString assetName = QStringLiteral("rb.") + name;
    auto &cache = assetCache();
    auto it = cache.constFind(assetName);
    // A miss stores the answer and leaves the iterator on the new entry, so the test below serves
    // both cases.
    if (it == cache.constEnd())
        it = cache.insert(assetName, RBAssets::has(assetName));
    if (*it)
        return assetName;
    return std::nullopt;
}

QString label(const QString &name)
{
    if (const auto labelled = tableLabel(name))
        return *labelled;
    // "chart.bar.xaxis" gives "chart"; a name without a dot is passed whole.
    return L10n::t(name.section(QLatin1Char('.'), 0, 0));
}

std::optional<QString> tableLabel(const QString &name)
{
    const auto it = labelTable().constFind(name);
    if (it == labelTable().constEnd())
        return std::nullopt;
    // Translated at every call and not stored, so the label is what the text lookup gives at that
    // moment.
    return L10n::t(*it);
}

QIcon drawing(const QString &name)
{
    const Resolved &r = resolved(name);
    if (!r.source.isNull())
        return r.source;
    // Names stay here for the rest of the run, also across theme changes, so a symbol asked for
    // again and again does not fill the log.
    static QSet<QString> reported;
    if (!reported.contains(name)) {
        reported.insert(name);
        qWarning("RBSymbol: no drawing for the symbol \"%s\"", qPrintable(name));
    }
    return QIcon(); // the engine draws the missing mark
}

// Tells only what the table holds, not whether the theme has that icon or whether an own drawing
// takes its place.
QString themeName(const QString &name)
{
    return themeTable().value(name);
}

void useBreeze()
{
    // The initialiser of a function static runs once, so later calls do not undo a theme that
    // other code sets afterwards; resolved() notices such a change through its stamp.
    static const bool done = [] {
        // The table names Breeze icons, so Breeze is the theme whatever the desktop uses.
        // Some platforms (the offscreen one among them) list no system icon folders at all.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList dataIcons = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                                QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        // The usual folder is named outright in case the data locations leave it out. Added
        // folders go behind those Qt already lists, which keep their precedence.
        for (const QString &dir : dataIcons + QStringList{QStringLiteral("/usr/share/icons")}) {
            // The located folders may already include /usr/share/icons, and on some systems that
            // folder does not exist; neither case may add an entry.
            if (!paths.contains(dir) && QFileInfo(dir).isDir())
                paths << dir;
        }
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("breeze"));
        // hicolor is the common fallback theme of the freedesktop icon specification, for names
        // Breeze does not have.
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
        return true;
    }();
    Q_UNUSED(done);
}

bool resolves(const QString &name)
{
    // Without this an empty name would be looked up as "rb." and its answer kept like that of a
    // real symbol.
    if (name.isEmpty())
        return false;
    return resolved(name).found;
}

QStringList names()
{
    // keys() comes in the hash's arbitrary order, hence the sort at the end.
    QStringList all = themeTable().keys();
    // The own drawings, as the resources hold them ("rb." + name).
    for (const QString &asset : RBAssets::names()) {
        if (!asset.startsWith(QLatin1String("rb.")))
            continue;
        // The prefix is three characters long: "rb.person.3" becomes "person.3".
        const QString name = asset.mid(3);
        // A symbol with both a row and an own drawing is listed once. The test scans the list for
        // each drawing, which suits an occasional listing rather than painting.
        if (!all.contains(name))
            all << name;
    }
    all.sort();
    return all;
}

QIcon icon(const QString &name)
{
    return icon(name, RB::label());
}

QIcon icon(const QString &name, const RBDynamicColor &color)
{
    // The colour object is copied into the callback and asked for its current value whenever the
    // engine renders, so an icon a button holds on to follows a change of appearance. QIcon takes
    // ownership of the engine.
    return QIcon(new RBSymbolIconEngine(name, [color] { return color.current(); }));
}

QIcon icon(const QString &name, const QColor &color)
{
    // The colour is fixed at this call: one taken from the current appearance stays as it is after
    // a switch, until the caller makes a new icon.
    return QIcon(new RBSymbolIconEngine(name, [color] { return color; }));
}

// The key holds name, size, colour and ratio; the letter 's' keeps these entries apart from the
// engine's, which use 'i'. The ratio counts because a pixmap carries it: size 16 at ratio 2 and
// size 32 at ratio 1 need separate entries. Its bits are taken as they are, so 1.25 and 1.5 cannot
// fall together by rounding.
QPixmap pixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    // Symbols are drawn on every paint; keep the rendered ones.
    const QString key = RBSymbolPixmaps::key('s', name, {quint64(size), color.rgba64(), std::bit_cast<quint64>(double(devicePixelRatio))});
    if (QPixmap kept = RBSymbolPixmaps::find(key); !kept.isNull())
        return kept;
    // Rendered by the engine, so a name without a drawing gives the missing mark here as well.
    const QPixmap pm = icon(name, color).pixmap(QSize(size, size), devicePixelRatio);
    RBSymbolPixmaps::keep(key, pm);
    return pm;
}

} // namespace RBSymbol
