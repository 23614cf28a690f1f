// The yardstick of the program's start: a bare Qt program that opens an MDI
// frame, maximised, with the main window's menus, prints "mdi" once it is
// shown and ends when its standard input closes.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

// Builds the window and its menus from a table, shows it, reports on standard output and then
// waits in the event loop. A notifier on standard input closes the window, which ends the loop and
// the program.
int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.setCentralWidget(new QMdiArea);
    ventana.setWindowTitle(QStringLiteral("I.R.P.F. - Pago Fraccionado Modelo 847 (v6.0)"));
    const struct
    {
        // Null means an entry placed directly on the menu bar; only the first of its entradas is
        // used.
        const char *menu;
        QStringList entradas;
    } menus[] = {
        {"&Declarante", {"&Abrir", "-", "&Salir"}},
        {"&Utilidades", {"&Hacer copias de seguridad", "&Recuperar copia de seguridad"}},
        {"&Idioma", {"&Castellano", "&Euskera"}},
        {nullptr, {"Im&presión/Internet"}},
        {"&Otras opciones", {"&Escrito de rectificación", "&Contestación a requerimiento", "&Recurso de reposición"}},
        {"A&yuda", {"&Instrucciones", "&Atención a consultas"}},
    };
    for (const auto &m : menus) {
        if (!m.menu) {
            ventana.menuBar()->addAction(m.entradas.first());
            continue;
        }
        QMenu *menu = ventana.menuBar()->addMenu(QString::fromUtf8(m.menu));
        for (const QString &e : m.entradas) {
            if (e == u"-")
                menu->addSeparator();
            else
                menu->addAction(e);
        }
    }
    ventana.showMaximized();
    std::printf("mdi -\n");
    // Output to a pipe is buffered, so without this the reader would not get the line while the
    // program waits.
    std::fflush(stdout);
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char c;
        // Zero is end of input and a negative value an error; both close the window. A byte that
        // does arrive is discarded.
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            ventana.close();
    });
    return app.exec();
}
