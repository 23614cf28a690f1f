// The main window: an MDI frame, opened maximised, whose menus start every
// command of the program, in the language it owns. Its captions come from
// the screen definitions of "MDI", followed by the build's version; a
// change of language re-applies them (only when the language really
// changes) and is remembered in the program's INI file. The first activation
// after its load shows the disclaimer window. It refuses to close while a
// child window is open or a wait for one runs; closing it releases the
// global managers.
// Commands of subsystems that are not part of the program yet (the taxpayer
// list, backup and restore, filing, the attached documents, the help pages)
// are shown disabled; their subsystems connect them.
#pragma once

#include "platform/ui/mdiframe.h"

class QMenu;

namespace tolve {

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

    QString m_strIdioma = QStringLiteral("C");
    bool m_booEscudoMostrado = false;
    bool m_booCargado = false;
};

} // namespace tolve
