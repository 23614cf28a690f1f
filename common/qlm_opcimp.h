// What the print options windows of the filing manager and the attached
// documents share: their values under fixed keys (any case) with the boxes
// of a key outside them, the texts in the language, the loading at each
// showing, the printer list, and the mandatory value. Each window keeps its
// own layout and checks.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

#include "common/registrobas.h"

class QComboBox;
class QWidget;

namespace QLM_OPCIMP {

class ValoresOpciones
{
public:
    // The keys in their order, each with its value at creation.
    ValoresOpciones(std::initializer_list<std::pair<const char *, const char *>> p_Claves);

    // The value of the key; another key shows "No existe la clave: " and the
    // key titled "Get Parametros" and gives "".
    QString strValor(const QString &p_strClave) const;
    // Another key shows "Intentaba insertar una Clave " ... " incorrecta"
    // titled "Let Parametro" and stores nothing.
    void Asignar(const QString &p_strClave, const QString &p_strValor);
    // The value of a key the window knows it has.
    QString &item(const QString &p_strClave) { return m_colValores.item(p_strClave); }
    const QStringList &claves() const { return m_colClaves; }

private:
    registrobas::ListaNombres m_colValores;
    QStringList m_colClaves;
};

// The Spanish text when p_booCastellano, else the Basque one (both UTF-8).
QString strTexto(bool p_booCastellano, const char *p_strCas, const char *p_strEus);

// Loads a window at its first showing after creation or closing: Mostrado
// from its showEvent, Ocultado from its hideEvent.
class CargaAlMostrar
{
public:
    void Mostrado(const std::function<void()> &p_Cargar)
    {
        if (m_booCargado)
            return;
        m_booCargado = true;
        p_Cargar();
    }
    // Closed is unloaded: the next showing loads again.
    void Ocultado() { m_booCargado = false; }

private:
    bool m_booCargado = false;
};

// A print options window: a fixed modal dialog named "F_IMPRESORA" whose
// Form_Load runs at its first showing after creation or closing, whose
// values live under the keys it was created with, and whose closing without
// Aceptar leaves booAceptarPulsado False.
class VentanaOpciones : public QDialog
{
public:
    // The section of KWE.INI the options are remembered in.
    static const QString kSeccionINI;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");

    // The value of a key of the window (any case); a box and "" for another.
    QString strValorParametro(const QString &p_strParametro) const { return colValores.strValor(p_strParametro); }
    // A box, and nothing stored, for a key outside the window's.
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor)
    {
        colValores.Asignar(p_strParametro, p_strValor);
    }

protected:
    VentanaOpciones(QWidget *parent, std::initializer_list<std::pair<const char *, const char *>> p_Claves);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;
    virtual void Form_Load() = 0;

    bool booCastellano() const { return strIdioma == QLatin1String("C"); }
    QString texto(const char *p_strCas, const char *p_strEus) const
    {
        return strTexto(booCastellano(), p_strCas, p_strEus);
    }

    ValoresOpciones colValores;

private:
    CargaAlMostrar m_Carga;
};

// Fills the list with the installed printers in the system's order and
// selects the default one; False when there is none.
bool booLlenarImpresoras(QComboBox &p_cbo);

// False, after "Falta dato obligatorio" (Spanish) or "Nahitezko datuak falta
// dira" titled p_strTitulo with the focus on the control, when the value is
// empty.
bool booDatoObligatorio(const QString &p_strValor, QWidget &p_Control, bool p_booCastellano,
                        const QString &p_strTitulo);

} // namespace QLM_OPCIMP
