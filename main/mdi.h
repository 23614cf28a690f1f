// The main window: an MDI frame, opened maximised, whose menus start every
// command of the program, in the language it owns. Its captions come from
// the screen definitions of "MDI", followed by the build's version; a
// change of language re-applies them (only when the language really
// changes) and is remembered in the program's INI file. The first activation
// after its load shows the disclaimer window. It refuses to close while a
// child window is open or a wait for one runs; closing it releases the
// global managers.
// Backup and restore take exclusive access to the data and close the user
// data base; once exclusive access was taken, the data base is always
// opened again (a failure to open it ends the program in order) and shared
// access given back, each failure shown. "Abrir" opens the taxpayer list
// (or brings an open list forward) and "Instrucciones" the help's entry page
// in the program's language. The attached documents' commands are enabled
// where the program carries their library (main/documentos.h).
#pragma once

#include <QList>
#include <QPair>

#include <memory>

#include "data/gesodao/objetomem.h"
#include "platform/ui/mdiframe.h"

class QMenu;

namespace tolve {

class LanzadorListas;
struct GlobalesPrograma;

class Mdi : public qv::ui::MdiFrame
{
    Q_OBJECT

public:
    Mdi();
    ~Mdi() override;

    // "C" Spanish or "E" Basque; written trimmed and in capitals, anything
    // but "E" is "C".
    QString strIdioma() const { return m_strIdioma; }
    void setStrIdioma(const QString &p_strIdioma);

    bool booEscudoMostrado() const { return m_booEscudoMostrado; }

    // The list openers: the taxpayer list, waited for until it ends (this
    // copy's taxpayer locks released first), and a taxpayer's returns list.
    void ListaDeclarantes(const gesodao::ObjetoMEMRef &p_Declarante);
    void ListaDeclaraciones(const gesodao::ObjetoMEMRef &p_Declarante, const gesodao::ObjetoMEMRef &p_Declaracion);
    // A taxpayer list or returns list is open.
    bool booListaAbierta() const;

    // The menus, by the names and indexes of the screen definitions.
    QMenu *MnuDeclarante;
    QAction *MnuDec[4] = {};
    QMenu *mnuUtil;
    QAction *MnuHacerCopia;
    QAction *MnuRecuperarCopia;
    QMenu *mnuIdioma;
    QAction *mnuIdCas;
    QAction *mnuIdEus;
    QAction *mnuInternet;
    QMenu *mnuOtrasOpciones;
    QAction *mnuEscrito;
    QAction *mnuContestacion;
    QAction *mnuRecurso;
    QMenu *mnuAyuda;
    QAction *mnuAyInd;
    QAction *mnuAyCons;

    // The screen of the window's captions.
    static const QString kPantalla;
    // The tables of the user data base a restore knows, in the order they
    // are registered with the converter, and whether their rows are carried
    // over into the current structure: the user data base holds exactly
    // these.
    static const QList<QPair<QString, bool>> kTablasCopia;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Refused, silently, while a child window is open.
    bool queryUnload() override;
    // Releases the global managers.
    void unload() override;

private:
    void MDIForm_Load();
    // The captions of "MDI" in the language, then the version.
    void PonerTextos(bool p_booMostrarFallos);
    void MostrarEscudo();
    void CambiarIdioma(const QString &p_strIdioma);
    void MnuDec_Click(int p_intIndice);
    void mnuAyCons_Click();
    // The filing manager's selection screen, with the main program's filing
    // object behind it.
    void mnuInternet_Click();
    void mnuAyInd_Click();
    LanzadorListas &lanzador();
    void MnuHacerCopia_Click();
    void MnuRecuperarCopia_Click();
    // Exclusive access to the data, or message 6; the user data base closed.
    bool booAccesoExclusivo(const QString &p_strTitulo);
    // The user data base opened again (its shipped views made where
    // missing) and shared access given back; each failure shown, and one to
    // open the data base ends the program. False when the data base is not
    // open.
    bool booReabrirDatos(const QString &p_strTitulo);
    QString strMensaje(qint32 p_lngNumero) const;

    QString m_strIdioma = QStringLiteral("C");
    bool m_booEscudoMostrado = false;
    bool m_booCargado = false;
    std::unique_ptr<GlobalesPrograma> m_Globales;
    std::unique_ptr<LanzadorListas> m_Lanzador;
};

} // namespace tolve
