// One table of a connection: its mapped columns in load order (the order of
// their names), which is the order of the columns in every statement and the
// position of each value in a row read back.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "common/registrobas.h"
#include "data/gesbas/tiposalmacen.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsconexioncampo.h"
#include "data/gessql/tipossql.h"

namespace gessql {

class clsConexionTabla
{
public:
    // The rows hold CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS by position and
    // are consumed; the first column that fails, or a column named twice,
    // stops the load.
    bool booCargarTabla(const QString &p_strConexion, const QString &p_strTabla, ListaRegistros &p_Filas);

    const QString &strNombre() const { return m_strNombre; }
    const QString &strNombreSQL() const { return m_strNombreSQL; }
    // The columns in brackets, in load order.
    QStringList colNombresSQL() const;

    // One statement of the table; the out text is emptied first and gets the
    // statement only on success.
    bool booGenerarINSERT(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                          QString &p_strSQL) const;
    bool booGenerarUPDATE(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                          QString &p_strSQL) const;
    bool booGenerarSELECT(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                          QString &p_strSQL) const;
    bool booGenerarDELETE(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                          QString &p_strSQL) const;
    // The list query: every column, the conditions whose values are not
    // NULL, the order; a condition naming no column of the table fails.
    bool booGenerarCONSULTA(const gesodao::colObjetosMEM &p_Objetos, const ListaOrden &p_CamposOrden,
                            const ListaCondiciones &p_CamposWhere, gesodao::clsgestorObjetos &p_GestorObjetos,
                            QString &p_strSQL) const;
    // Value i of the row into the property of column i; a row shorter than
    // the columns fails before any object is touched.
    bool booBAS_MEM(const RegistroBAS &p_BAS, gesodao::colObjetosMEM &p_MEM,
                    gesodao::clsgestorObjetos &p_GestorObjetos) const;
    // Adds the table and its columns, in brackets, to the design list.
    bool DisenoBaseDatos(gesbas::ListaDiseno &p_Lista) const;
    // The first column bound to exactly that object and property; empty when none.
    QString strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const;

private:
    // Conditions "[C]=value" of the key (or the other) columns joined by the
    // separator; false after a value failed.
    bool booCondiciones(const gesodao::colObjetosMEM &p_Objetos, gesodao::clsgestorObjetos &p_GestorObjetos,
                        bool p_booClaves, const QString &p_strSeparador, QString &p_strLista) const;
    // The columns in brackets, in load order, joined by commas.
    QString strListaCampos() const;
    static void strAgregarElemento(QString &p_strLista, const QString &p_strElemento, const QString &p_strSeparador);

    // A column's memory type and number as the definitions answered them
    // without a box, kept with the definition they came from: held, that
    // definition cannot be freed, so the one a row's object finds is the
    // same exactly when its address is.
    enum class Clase { CUR, LNG, BOO, STR, Otra };
    static Clase claseDe(const QString &p_strTipo);
    struct Respuesta
    {
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        QString tipo;
        Clase clase = Clase::Otra;
        qint32 numero = 0;
    };

    QString m_strConexion;
    QString m_strNombre;
    QString m_strNombreSQL;
    qv::KeyedCollection<clsConexionCampo> m_colCampos;
    // Where each column's property stood when it was written in the last row
    // moved: a guess that is checked before use, never a result.
    mutable std::vector<qsizetype> m_posiciones;
    mutable std::vector<Respuesta> m_respuestas;
    // Whether each column names the object of the column before it (as
    // written), so that a row looks each object up once; made on first use
    // after a load, with the objects the columns name (each name once, in
    // the order of its first column) and the columns of each.
    mutable std::vector<bool> m_mismoObjeto;
    mutable std::vector<std::vector<qsizetype>> m_columnasDe;
    // What a row made of an object, for the rows after it. The objects of
    // one list start alike (copies of their definition's first object), and
    // each column moves the property it writes last, so every row's object
    // ends with its properties in one order: an object that starts as the
    // kept one did, or as it ended, is built in that order at once from its
    // own values and the row's, without moving each property.
    struct Plantilla
    {
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        bool valida = false;
        // Blank copies that share the keys of the object as it came and as
        // it was left.
        gesodao::ObjetoMEM inicio;
        gesodao::ObjetoMEM fin;
        // For each place of the object as it was left: the column whose
        // value it takes, or -1 - the place of the value it kept; and for
        // each column of the table, its place (-1 for another object's
        // column, or one whose property a later column writes).
        std::vector<qsizetype> origen;
        std::vector<qsizetype> lugarDe;
    };
    mutable std::vector<Plantilla> m_plantillas;
    // Sets up what the rows keep after a load: the answers, the positions
    // and the columns of each object.
    void prepararFilas() const;
    static Plantilla plantillaDe(const std::vector<qsizetype> &p_Columnas, const std::vector<qsizetype> &p_EscritaEn,
                                 gesodao::ObjetoMEM p_Inicio, const gesodao::ObjetoMEM &p_Fin);
};

} // namespace gessql
