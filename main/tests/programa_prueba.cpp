// The program's start-up in a process of its own, for the tests and the
// benchmark of whole programs: it runs Main as the program does, on the
// application folder given, answers the first-run windows as told and the
// disclaimer with its button, and prints "mdi USER" once the main window is
// shown (USER the slot it claimed) or "fallo" after a failed start. Boxes go
// to standard output as "box title | prompt" lines. It ends when its
// standard input closes (closing the main window), or at once with --cerrar.
// With --captura FILE it saves a picture of the main window there (PNG) once
// the disclaimer has been answered, its caption drawn above it as a frame
// shows it (the offscreen platform draws no frames); --captura-aviso FILE
// saves the disclaimer window so, and --captura-contacto FILE the contact
// window, opened from the help menu once the main window's picture is taken.
// With --pausa TABLE it prints "antes TABLE" before last year's taxpayers are
// appended to that table and waits for a line on standard input.
// --captura-ventanas PATTERN stores two sample taxpayers with a return, then
// saves the taxpayer list, the taxpayer window and the return window where
// the pattern names them with "%1" replaced by "declarantes", "declarante"
// and "declaracion", and ends.
// --fallo-compartir stores a sample taxpayer with a return, opens its
// returns list (which locks the taxpayer), prints "lista N" (N this copy's
// lock rows) and changes the period with the return to shared use made to
// fail, which ends the program as it ends then.
//   tolve_programa APPFOLDER [--local | --red FOLDER] [--pausa TABLE] [--captura FILE]
//                  [--captura-aviso FILE] [--captura-contacto FILE] [--captura-ventanas PATTERN]
//                  [--fallo-compartir] [--cerrar]
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/arranque.h"
#include "main/clsgestorred.h"
#include "main/f_declaracion_lista.h"
#include "main/f_declarante.h"
#include "main/f_declarante_lista.h"
#include "main/f_escudo.h"
#include "main/mdi.h"
#include "main/testhooks.h"
#include "main/tests/respuestas.h"
#include "main/tolve_main.h"
#include "main/tests/printedboxes.h"
#include "platform/core/msgbox.h"
#include "platform/store/database.h"

namespace {

// Saves a picture of the window with its caption drawn above it, as a frame
// shows it; prints "captura 1" (or 0 when it could not be saved).
void guardarCaptura(QWidget *p_Ventana, const QString &p_strFichero)
{
    const QPixmap ventana = p_Ventana->grab();
    const int alto = 30;
    QImage imagen(ventana.width(), ventana.height() + alto, QImage::Format_RGB32);
    QPainter p(&imagen);
    p.fillRect(0, 0, imagen.width(), alto, QColor(0, 0, 128));
    QFont letra = p.font();
    letra.setBold(true);
    p.setFont(letra);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, imagen.width() - 20, alto), Qt::AlignVCenter | Qt::AlignLeft, p_Ventana->windowTitle());
    p.drawPixmap(0, alto, ventana);
    p.end();
    const bool booGuardada = imagen.save(p_strFichero, "PNG");
    std::printf("captura %d\n", int(booGuardada));
    std::fflush(stdout);
}

// The windows a user works in every day, on sample data: each is saved once
// it shows, then the next is opened from it; the process ends after the last.
void capturarVentanas(tolve::Mdi *p_Mdi, const QString &p_strPrefijo, const bool *p_booEscudo)
{
    auto *paso = new QTimer(p_Mdi);
    auto estado = std::make_shared<int>(0);
    const auto visible = [](const char *p_strNombre) -> QWidget * {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(p_strNombre) && w->isVisible())
                return w;
        return nullptr;
    };
    QObject::connect(paso, &QTimer::timeout, [=] {
        if (!*p_booEscudo)
            return;
        switch (*estado) {
        case 0:
            tolve::goInterfazAlmacEscritura->Dtb->executeScript(
                "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, PISO, MANO, CP, MUNICIPIO, PROVINCIA,"
                " PRO_COD, TELEFONO) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', 'CL', 'NUEVA', '12', '3', 'IZ',"
                " '48005', 'BILBAO', 'VIZCAYA', 48, '944000000'), ('87654321X', 'ETXEBERRIA ARANA JON', 'AV',"
                " 'LEHENDAKARI AGIRRE', '4', '1', 'DC', '48014', 'BILBAO', 'VIZCAYA', 48, '');"
                "INSERT INTO DECLARANTES (NIF, ACTIVIDAD) VALUES ('12345678Z', 'COMERCIO AL POR MENOR'),"
                " ('87654321X', 'ARQUITECTURA');"
                "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, IDIOMA, GP1_RENDIMIENTO,"
                " GP1_PORCENTAJE, GP1_IMPORTE_PF, GP1_RETENCION, GP1_CUOTA, GP1_ANIO, GP9_IMPORTE_PF, GP9_DIFERENCIA,"
                " GP10_TOTAL, DEUDA, APLAZAMIENTO) VALUES ('87654321X', 2007, '1T', 1, 'C', 24000, 20, 4800, 1200,"
                " 3600, 2005, 3600, 3600, 3600, 'N', 'N');");
            *estado = 1;
            QTimer::singleShot(0, p_Mdi, [p_Mdi] { p_Mdi->MnuDec[1]->trigger(); });
            return;
        case 1:
            if (QWidget *w = visible("F_DECLARANTE_LISTA")) {
                guardarCaptura(w, p_strPrefijo.arg(QStringLiteral("declarantes")));
                *estado = 2;
                QTimer::singleShot(0, w, [w] { qobject_cast<tolve::F_DECLARANTE_LISTA *>(w)->cmd_Click(1); });
            }
            return;
        case 2:
            if (QWidget *w = visible("F_DECLARANTE")) {
                guardarCaptura(w, p_strPrefijo.arg(QStringLiteral("declarante")));
                *estado = 3;
                qobject_cast<tolve::F_DECLARANTE *>(w)->cmd_Click(1);
            }
            return;
        case 3:
            if (QWidget *w = visible("F_DECLARANTE_LISTA"); w && !visible("F_DECLARANTE")) {
                *estado = 4;
                QTimer::singleShot(0, w, [w] { qobject_cast<tolve::F_DECLARANTE_LISTA *>(w)->cmd_Click(3); });
            }
            return;
        case 4:
            if (QWidget *w = visible("F_DECLARACION_LISTA")) {
                *estado = 5;
                QTimer::singleShot(0, w, [w] { qobject_cast<tolve::F_DECLARACION_LISTA *>(w)->cmd_Click(1); });
            }
            return;
        case 5:
            if (QWidget *w = visible("F_DECLARACION847")) {
                guardarCaptura(w, p_strPrefijo.arg(QStringLiteral("declaracion")));
                *estado = 6;
                std::fflush(stdout);
                std::quick_exit(0);
            }
            return;
        default: return;
        }
    });
    paso->start(50);
}

// The change of period of a returns list whose return to shared use fails.
void fallarAlCompartir(tolve::Mdi *p_Mdi, qv::testing::ModalScript &p_Guion, const bool *p_booEscudo)
{
    auto *paso = new QTimer(p_Mdi);
    auto estado = std::make_shared<int>(0);
    QObject::connect(paso, &QTimer::timeout, [=, &p_Guion] {
        if (!*p_booEscudo)
            return;
        QWidget *lista = nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (w->isVisible() &&
                w->objectName() == QLatin1String(*estado == 1 ? "F_DECLARANTE_LISTA" : "F_DECLARACION_LISTA"))
                lista = w;
        if (*estado == 0) {
            // A return for every taxpayer, whichever the list selects first.
            tolve::goInterfazAlmacEscritura->Dtb->executeScript(
                "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA');"
                "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
                "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
                " SELECT NIF, 2007, '1T', 1 FROM DECLARANTES;");
            tolve::testhooks::setAlCompartirUsuario([] { return false; });
            *estado = 1;
            QTimer::singleShot(0, p_Mdi, [p_Mdi] { p_Mdi->MnuDec[1]->trigger(); });
        } else if (*estado == 1 && lista) {
            *estado = 2;
            QTimer::singleShot(0, lista, [lista] { qobject_cast<tolve::F_DECLARANTE_LISTA *>(lista)->cmd_Click(3); });
        } else if (*estado == 2 && lista) {
            *estado = 3;
            const qv::store::RecordSet rs =
                qv::store::Database::open(tolve::goGestorRed->strBD_RED)
                    ->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS WHERE USUARIO = ?"),
                            {tolve::goGestorRed->strUsuario()});
            std::printf("lista %s\n", qPrintable(rs.text(0)));
            std::fflush(stdout);
            p_Guion.answer(QStringLiteral("F_PERIODO"), qv::testing::ModalScript::click("Cmd", 1));
            QTimer::singleShot(0, lista, [lista] {
                qobject_cast<tolve::F_DECLARACION_LISTA *>(lista)->cmd_Click(3);
                // Only when the program did not end.
                std::printf("sigue\n");
                std::fflush(stdout);
            });
        }
    });
    paso->start(50);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString strApp = args.takeFirst();
    tolve::testing::PrintedBoxes boxes;
    qv::setMessageBoxService(&boxes);
    tolve::testhooks::setCarpetaAplicacion(strApp);
    tolve::testhooks::setNombrePrograma(QStringLiteral("TOLVE_2006"));

    qv::testing::ModalScript guion(60000);
    bool booCerrar = false;
    QString strCaptura, strCapturaAviso, strCapturaContacto, strCapturaVentanas;
    bool booFalloCompartir = false;
    while (!args.isEmpty()) {
        const QString opcion = args.takeFirst();
        if (opcion == u"--local")
            guion.answer(QStringLiteral("F_RED"), tolve::testing::eligeRed(false));
        else if (opcion == u"--red" && !args.isEmpty())
            tolve::testing::instalaEnRed(guion, args.takeFirst());
        else if (opcion == u"--cerrar")
            booCerrar = true;
        else if (opcion == u"--fallo-compartir")
            booFalloCompartir = true;
        else if (opcion == u"--captura" && !args.isEmpty())
            strCaptura = args.takeFirst();
        else if (opcion == u"--captura-aviso" && !args.isEmpty())
            strCapturaAviso = args.takeFirst();
        else if (opcion == u"--captura-contacto" && !args.isEmpty())
            strCapturaContacto = args.takeFirst();
        else if (opcion == u"--captura-ventanas" && !args.isEmpty())
            strCapturaVentanas = args.takeFirst();
        else if (opcion == u"--pausa" && !args.isEmpty())
            tolve::testhooks::setAntesDeTablaImportada([tabla = args.takeFirst()](const QString &p_strTabla) {
                if (p_strTabla.compare(tabla, Qt::CaseInsensitive) != 0)
                    return;
                std::printf("antes %s\n", qPrintable(p_strTabla));
                std::fflush(stdout);
                char c;
                while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
                }
            });
        else
            return 2;
    }
    bool booEscudo = false;
    guion.answer(QStringLiteral("F_ESCUDO"), [&](QWidget *w) {
        if (!strCapturaAviso.isEmpty())
            guardarCaptura(w, strCapturaAviso);
        qobject_cast<tolve::F_ESCUDO *>(w)->cmdAceptar->click();
        booEscudo = true;
    });

    std::unique_ptr<tolve::Mdi> mdi(tolve::Main());
    if (!mdi) {
        std::printf("fallo\n");
        std::fflush(stdout);
        qv::setMessageBoxService(nullptr);
        return 1;
    }
    std::printf("mdi %s\n", tolve::goGestorRed ? qPrintable(tolve::goGestorRed->strUsuario()) : "-");
    std::fflush(stdout);
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            mdi->close();
    });
    if (!strCaptura.isEmpty() || !strCapturaContacto.isEmpty()) {
        QTimer *espera = new QTimer(mdi.get());
        QObject::connect(espera, &QTimer::timeout, [&, espera] {
            if (!booEscudo)
                return;
            espera->stop();
            if (!strCaptura.isEmpty())
                guardarCaptura(mdi.get(), strCaptura);
            if (!strCapturaContacto.isEmpty()) {
                guion.answer(QStringLiteral("F_ATTCON"), [&](QWidget *w) {
                    guardarCaptura(w, strCapturaContacto);
                    qobject_cast<QDialog *>(w)->accept();
                });
                mdi->mnuAyCons->trigger();
            }
            if (booCerrar)
                mdi->close();
        });
        espera->start(20);
    } else if (booCerrar && strCapturaVentanas.isEmpty()) {
        QTimer::singleShot(0, mdi.get(), [&] { mdi->close(); });
    }
    if (!strCapturaVentanas.isEmpty())
        capturarVentanas(mdi.get(), strCapturaVentanas, &booEscudo);
    if (booFalloCompartir)
        fallarAlCompartir(mdi.get(), guion, &booEscudo);
    const int salida = app.exec();
    mdi.reset();
    qv::setMessageBoxService(nullptr);
    return salida;
}
