// The error tree: findings of a validation in named groups, shown together
// in one window. Flat in storage, a tree in meaning: every group sits in the
// tree's one keyed collection and names its parent by key; the parent keeps
// its children's keys. A group can be linked only to a parent that is there
// when it is added, so the links never make a cycle: a group without a key,
// or one that names itself as parent, is refused. At most
// lngNumeroMaximoErrores errors are taken through booAgregarError; more are
// dropped, not refused.
#pragma once

#include <QString>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace gespre {

// One finding: message, field and value, in that order.
using colTernaError = registrobas::ListaNombres;
using ListaTernasError = qv::KeyedCollection<colTernaError>;

class QV_EXPORT clsGrupoErrores
{
public:
    QString strClave;
    QString strClavePadre;
    QString strDescripcion;
    bool booDesplegado = false;
    QString strTipoGrupo;
    // The children's keys, each under itself, in the order they were added.
    registrobas::ListaNombres colHijos;
    ListaTernasError colErrores;

    // 1 "ERROR", 2 "GRUPO", 3 "INFORMATIVO", 0 any other kind.
    qint16 intImagen() const;
    // Appends the three texts, trimmed.
    void AgregarError(const QString &p_strMensaje, const QString &p_strCampo, const QString &p_strValor);
    // The errors of this group and of every group below it.
    qint32 lngNumeroErrores(const qv::KeyedCollection<std::shared_ptr<clsGrupoErrores>> &p_colErrores) const;
    void EliminarHijo(const QString &p_strClave);
};

using GrupoErroresRef = std::shared_ptr<clsGrupoErrores>;
using ColeccionGrupos = qv::KeyedCollection<GrupoErroresRef>;
using ColeccionGruposRef = std::shared_ptr<ColeccionGrupos>;

class QV_EXPORT clsArbolErrores
{
public:
    clsArbolErrores();

    qint32 lngNumErrores = 0;
    qint32 lngNumeroMaximoErrores = 500;
    // Every group under its key, in the order added; the window works on
    // this same collection.
    ColeccionGruposRef colErrores;
    bool booDemasiadosErrores = false;

    void setStrModelo(const QString &p_strModelo) { m_strModelo = p_strModelo; }
    const QString &strModelo() const { return m_strModelo; }

    void Inicializar();
    void AgregarGrupo(const QString &p_strTexto, const QString &p_strClave, const QString &p_strClavePadre,
                      bool p_booDesplegado, const QString &p_strTipoGrupo);
    // Adds each finding in order, completing one of fewer than three texts
    // in place; stops at the first that names no group.
    void AgregarColeccionErrores(const QString &p_strClaveGrupo, ListaTernasError &p_colErrores);
    bool booAgregarError(const QString &p_strClaveGrupo, const QString &p_strDescripcion, const QString &p_strCampo,
                         const QString &p_strValor);
    // Removes empty groups first when asked, then shows the window modally.
    void MostrarVentana(const std::shared_ptr<gesmsg::clsGesMSG> &p_objGesMensajes, bool p_booEliminarNodosVacios);
    // Removes every group without an error anywhere below it, from the
    // leaves up, keeping the order of the others.
    void EliminarNodosVacios(const std::shared_ptr<gesmsg::clsGesMSG> &p_objGesMensajes);

private:
    QString m_strModelo;
};

} // namespace gespre
