// roadbrindle-standin: the stand-in service on its own, so that the app can be tried locally
// against the demo data. Serves until SIGINT or SIGTERM.

#include "standin/StandinServer.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

#include <csignal>
#include <memory>
#include <cstdio>
#include <mutex>

namespace {

std::mutex outputMutex;

void print(const QString &line)
{
    std::lock_guard lock(outputMutex);
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Every thread started from here on inherits the blocked signals, so that only the wait
    // at the end receives them and the server can stop in an orderly way.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("roadbrindle-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for the Roadbrindle service, answering from JSON fixtures."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8765)."),
                                        QStringLiteral("N"), QStringLiteral("8765"));
    const QCommandLineOption datasetOption(QStringLiteral("dataset"), QStringLiteral("Fixture dataset (default demo)."),
                                           QStringLiteral("NAME"), QStringLiteral("demo"));
    const QCommandLineOption fixturesOption(QStringLiteral("fixtures"),
                                            QStringLiteral("Fixtures folder (default $RB_FIXTURES, else the source tree's)."),
                                            QStringLiteral("DIR"));
    parser.addOptions({portOption, datasetOption, fixturesOption});
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 1 || port > 65535) {
        std::fprintf(stderr, "Not a port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    const QString dataset = parser.value(datasetOption);
    std::unique_ptr<standin::Server> server = parser.isSet(fixturesOption)
        ? std::make_unique<standin::Server>(dataset, parser.value(fixturesOption))
        : std::make_unique<standin::Server>(dataset);
    server->setLog(print);
    if (!server->start(port)) {
        std::fprintf(stderr, "Could not start: dataset \"%s\" not loaded or port %d in use.\n", qPrintable(dataset), port);
        return 1;
    }
    print(QStringLiteral("Stand-in service on %1").arg(server->baseUrl()));

    int received = 0;
    sigwait(&stopSignals, &received);
    print(QStringLiteral("Stopping."));
    server->stop();
    return 0;
}
