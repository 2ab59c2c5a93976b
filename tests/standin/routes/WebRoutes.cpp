#include "standin/routes/Routes.h"

#include <QtCore/QJsonArray>

namespace standin {

namespace {

// An unknown tour and a date without a sheet get this same 404, so the page doesn't tell which of
// them was wrong.
Answer pageNotFound()
{
    return Answer::html(QStringLiteral("Not found"), QStringLiteral("<h1>Not found</h1>"), 404);
}

Answer home(Call &)
{
    return Answer::html(QStringLiteral("Roadbrindle"), QStringLiteral("<h1>Roadbrindle</h1>\n<p>Stand-in service.</p>"));
}

Answer forgotPassword(Call &)
{
    return Answer::html(QStringLiteral("Forgot your password?"),
                        QStringLiteral("<h1>Forgot your password?</h1>\n"
                                       "<form method=\"post\"><label>Email <input type=\"email\" name=\"email\"></label>"
                                       " <button>Send reset link</button></form>"));
}

// The browser has no bearer token, so the pages show what a signed-in browser would.
Answer tourPage(Call &call)
{
    const Tour *tour = call.state.tour(call.param(QStringLiteral("tour")));
    if (!tour)
        return pageNotFound();
    QString body = QStringLiteral("<h1>%1</h1>\n").arg(tour->name().toHtmlEscaped());
    body += QStringLiteral("<p>%1 – %2</p>\n<ul>\n")
                .arg(tour->record.value(QLatin1String("start_date")).toString().toHtmlEscaped(),
                     tour->record.value(QLatin1String("end_date")).toString().toHtmlEscaped());
    for (const QJsonValue &d : tour->days.value(QLatin1String("days")).toArray()) {
        const QJsonObject o = d.toObject();
        body += QStringLiteral("<li>%1 %2 %3</li>\n")
                    .arg(o.value(QLatin1String("date")).toString().toHtmlEscaped(),
                         o.value(QLatin1String("type")).toString().toHtmlEscaped(),
                         o.value(QLatin1String("city")).toString().toHtmlEscaped());
    }
    return Answer::html(tour->name(), body + QStringLiteral("</ul>"));
}

// Items keep the order of the sheet. Trimming drops the joining space when the start or the name
// is missing, so an untimed "Doors" gives "Doors" and not " Doors".
QStringList scheduleLines(const QJsonObject &sheet)
{
    QStringList lines;
    for (const QJsonValue &v : sheet.value(QLatin1String("events")).toArray()) {
        const QJsonObject e = v.toObject();
        lines.append((e.value(QLatin1String("start_local")).toString() + QLatin1Char(' ')
                      + e.value(QLatin1String("name")).toString()).trimmed());
    }
    return lines;
}

Answer dayPage(Call &call)
{
    const Tour *tour = call.state.tour(call.param(QStringLiteral("tour")));
    const QString date = call.param(QStringLiteral("date"));
    if (!tour || !tour->sheets.contains(date))
        return pageNotFound();
    // Both values go into one arg() call, which fills the markers in a single pass: a tour name
    // that contains "%2" stays as it is.
    QString body = QStringLiteral("<h1>%1</h1>\n<h2>%2</h2>\n<ul>\n").arg(tour->name().toHtmlEscaped(), date.toHtmlEscaped());
    for (const QString &line : scheduleLines(tour->sheets.value(date)))
        body += QStringLiteral("<li>%1</li>\n").arg(line.toHtmlEscaped());
    return Answer::html(tour->name() + QLatin1Char(' ') + date, body + QStringLiteral("</ul>"));
}

// Parentheses delimit a PDF string and a backslash escapes within it, so "Doors (late)" becomes
// "Doors \(late\)". The text is taken as Latin-1, one byte a character, to go with the font's
// single-byte encoding.
QByteArray pdfText(const QString &text)
{
    QByteArray out;
    for (const char c : text.toLatin1()) {
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    return out;
}

// A one-page PDF with a heading and a line per text, in the standard Helvetica font.
QByteArray onePagePdf(const QString &heading, const QStringList &lines)
{
    // Positions are in points from the bottom left of a page 842 high. The first line of the list
    // sits 28 below the heading, and TL sets the step of 15 that each T* then moves down.
    QByteArray content = "BT /F1 18 Tf 56 780 Td (" + pdfText(heading) + ") Tj /F1 11 Tf 0 -28 Td 15 TL\n";
    for (const QString &line : lines)
        content += "(" + pdfText(line) + ") Tj T*\n";
    content += "ET\n";

    // An object's number is its place in this list plus one. References such as "4 0 R" count on
    // that, so a new object belongs at the end.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's number.
        // The first is 9, the length of the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 heads the list of free objects, which makes six entries for five objects. Each entry
    // must be exactly 20 bytes, hence the padding to ten digits and the space before the line end.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : std::as_const(offsets))
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

Answer daySheetPdf(Call &call)
{
    Answer refusal;
    // memberTour fills in the refusal when it returns null, so that answer is passed on as it is.
    const Tour *tour = memberTour(call, refusal);
    if (!tour)
        return refusal;
    const QString date = call.param(QStringLiteral("date"));
    if (!tour->sheets.contains(date))
        return Answer::notFound();
    return {200, onePagePdf(QStringLiteral("Day Sheet %1 %2").arg(tour->name(), date), scheduleLines(tour->sheets.value(date))),
            "application/pdf"};
}

} // namespace

void addWebRoutes(Router &router)
{
    const QString get = QStringLiteral("GET");
    router.add(get, QStringLiteral("/"), Access::Public, home);
    router.add(get, QStringLiteral("/password/forgot"), Access::Public, forgotPassword);
    router.add(get, QStringLiteral("/t/{tour}"), Access::Public, tourPage);
    router.add(get, QStringLiteral("/t/{tour}/day/{date}"), Access::Public, dayPage);
    router.add(get, QStringLiteral("/t/{tour}/day/{date}/sheet.pdf"), Access::Bearer, daySheetPdf);
}

} // namespace standin
