// The main program's shared services, which the libraries that carry the
// same module (filing, attached documents) link: INI files named by folder
// and file (the folder "($WINDIR)" is the Windows folder, an empty one the
// current folder), starting a program and waiting for it, Enter as Tab in
// the data-entry windows, and the build's version in a window's caption.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/system.h"

class QWidget;

namespace qv::ui {
class Window;
}

namespace B_Utilidades_Comun {

// The folder (the token "($WINDIR)" read trimmed and in capitals is the
// Windows folder, empty the current folder) and the file, trimmed and joined
// by one separator. Folders keep their whole length.
QString varResolverRuta(const QString &p_strCarpeta, const QString &p_strFichero);
// The Windows folder as the system gives it, without a final separator.
QString strCarpetaWindows();
// The first p_intCuenta characters of the buffer; empty for a count of 0 or less.
QString strExtraerBuffer(const QString &p_strBuffer, qint32 p_lngCuenta);

// The value of the key (read into a buffer of 1024 characters, so at most
// 1023 of them), or the default when the key or the file is missing.
QString strLeerINI(const QString &p_strCarpeta, const QString &p_strFichero, const QString &p_strSeccion,
                   const QString &p_strClave, const QString &p_strDefecto);
// Writes the key of the INI file named by folder and file, or by its path
// as given; a write that does not take place shows its box ("Leer INI").
void EscribirINI(const QString &p_strCarpeta, const QString &p_strFichero, const QString &p_strSeccion,
                 const QString &p_strClave, const QString &p_strValor);
void EscribirINIFichero(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                        const QString &p_strValor);

// Starts the program (trimmed; blank starts nothing and is a success) with
// its arguments, no shell between, and with p_booEsperar waits for its end
// without processing any event. A program that cannot be started shows its
// box ("booLanzarProceso") and gives false. The window style has no meaning
// for a program started here and is not used.
bool booLanzarProceso(const QString &p_strPrograma, const QStringList &p_colArgumentos, bool p_booEsperar,
                      qint16 p_intEstilo);

// Moves the focus on as a Tab key typed would, and discards the key pressed
// (its code becomes 0).
void EnviarTecla_Tab(qint16 &p_intKeyAscii);
// The window's key preview: an Enter typed anywhere in the window (not in
// another window it opens) moves to the next field as Tab does, before the
// control that has the focus sees it. Lives with the window.
void IntroComoTab(QWidget *p_Form);

// Appends the version to the caption: " (v1.2)", or " (Test v1.2.3)" for a
// build whose revision is not 0.
void PonerVersionTitulo(const qv::ui::Window &p_frmVentana);
// The text appended for that version.
QString strTextoVersion(const qv::sys::BuildVersion &p_version);

} // namespace B_Utilidades_Comun
