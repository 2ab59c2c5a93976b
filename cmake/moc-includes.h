// Read by moc before each header (cmake/moc-quick.in): the includes that Qt's own headers ask
// moc to add to its output for the types of their properties, since moc no longer reads those
// headers. grep -rh Q_MOC_INCLUDE in Qt's include folder lists them.
Q_MOC_INCLUDE(<QtCore/qabstractitemmodel.h>)
Q_MOC_INCLUDE(<QtGui/qtextcursor.h>)
Q_MOC_INCLUDE(<QtGui/QScreen>)
Q_MOC_INCLUDE(<QtNetwork/QSslError>)
Q_MOC_INCLUDE(<QtNetwork/qsslpresharedkeyauthenticator.h>)
Q_MOC_INCLUDE(<QtNetwork/qauthenticator.h>)
Q_MOC_INCLUDE(<QtDBus/qdbuspendingcall.h>)
