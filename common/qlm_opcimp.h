// What the print options windows of the filing manager and the attached
// documents share: their values under fixed keys (any case) with the boxes
// of a key outside them, the texts in the language, the loading at each
// showing, the printer list, and the mandatory value. Each window keeps its
// own layout and checks.
#pragma once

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

// Fills the list with the installed printers in the system's order and
// selects the default one; False when there is none.
bool booLlenarImpresoras(QComboBox &p_cbo);

// False, after "Falta dato obligatorio" (Spanish) or "Nahitezko datuak falta
// dira" titled p_strTitulo with the focus on the control, when the value is
// empty.
bool booDatoObligatorio(const QString &p_strValor, QWidget &p_Control, bool p_booCastellano,
                        const QString &p_strTitulo);

} // namespace QLM_OPCIMP
