// Cost of the record processor at 10,000 and 100,000 records, each beside a
// plain baseline in the same iteration (alternating which goes first); the
// "ratio" counter is ours / baseline, which must not grow with the input.
//  - Build and split: a record of a 20-field layout built from MAC values
//    (strMAC_FTO: each value found by its counter and fitted to its field)
//    and split back into its texts by position (booFTO_COL: identified,
//    then cut), against a plain loop doing the same work: each value looked
//    up by its key in the same data (first where it stood, as the field
//    looks), checked and fitted to its kind by straight code, concatenated,
//    the record's type compared, and its texts cut out again with
//    substrings.
//  - Identify and verify: lines of the nine record types of the print
//    module's data file, each identified in a catalogue shaped as
//    MI_FORMATO_ENTRADA and verified field by field (booVerificarRegistro),
//    against a plain loop that compares the same identifying spans in the
//    same order and checks the same marks and digits.
//  - Write lines: the same lines written to a text file (booCOL_FTX: each
//    line brought to Windows-1252 and ended by CR LF, the file replaced
//    whole), against encoding them and writing them with QFile.
//  - Custom formats: a file of 2 and of 20 formats of 50 fields saved
//    (booGuardar, one locked rewrite) and loaded again (booCargar), against
//    writing the same text once through the same safe writer and parsing it
//    once into a hash of section and key.
//  - Container: 200 and 2,000 files of 100 bytes appended to a new container
//    (booAgregarFichero, each under the container's lock), against a plain
//    loop that reads each file and appends its header and bytes with QFile.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "bench/benchmain.h"
#include "bench/noboxes.h"
#include "bench/scriptdatabase.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/safewrite.h"
#include "records/gesficdao/clsficheromultiple.h"
#include "records/gesficdao/clsfpfichero.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "records/gesficdao/tests/fpfixture.h"

using gesficdao::clsProcesadorFicheros;

namespace {

// Every value of the benchmark fits its field.
const qv::bench::NoBoxes noBoxes;

struct Campo
{
    const char *nombre;
    const char *tipo;
    int longitud;
};

struct Tipo
{
    const char *nombre;
    std::vector<Campo> campos; // after the identifying TIPO field
};

// The 20 fields of the build and split layout.
const Tipo kVeinte = {"R01",
                      {{"NIF", "TXT", 9},
                       {"NOMBRE", "TXT", 40},
                       {"EJERCICIO", "NUM", 4},
                       {"PERIODO", "TXT", 2},
                       {"CUOTA", "CENT+-", 13},
                       {"BASE", "CENT", 12},
                       {"RETENCION", "CENT", 12},
                       {"PORCENTAJE", "DEC3", 7},
                       {"CASILLA", "NE+", 5},
                       {"MARCA", "TXT", 1},
                       {"ENTIDAD", "NUM", 4},
                       {"SUCURSAL", "NUM", 4},
                       {"DC", "NUM", 2},
                       {"CUENTA", "NUM", 10},
                       {"IMPORTE", "CENT3+-", 14},
                       {"SALDO", "NUM+-", 8},
                       {"REFERENCIA", "TXT", 13},
                       {"FECHA", "NUM", 8},
                       {"DIFERENCIA", "DEC3+-", 10}}};

// The nine record types of a return in the data file.
const std::vector<Tipo> kNueve = {
    kVeinte,
    {"R02", {{"NOMBRE", "TXT", 40}, {"DOMICILIO", "TXT", 40}, {"CPO", "NUM", 5}, {"MUNICIPIO", "TXT", 30}}},
    {"R03", {{"ENTIDAD", "NUM", 4}, {"SUCURSAL", "NUM", 4}, {"DC", "NUM", 2}, {"CUENTA", "NUM", 10}}},
    {"R04", {{"REFERENCIA", "TXT", 13}, {"FECHA", "NUM", 8}, {"LOCALIDAD", "TXT", 30}, {"COPIAS", "NE+", 2}}},
    {"R05",
     {{"BASE", "CENT", 12},
      {"PORCENTAJE", "DEC3", 7},
      {"CUOTA", "CENT+-", 13},
      {"DEDUCCION", "CENT", 12},
      {"RESULTADO", "CENT+-", 13}}},
    {"R06", {{"PIE_PAG", "TXT", 60}, {"FORMA_PAGO", "NUM", 1}, {"COMPLEMENTARIA", "TXT", 1}}},
    {"P00IM", {{"CASILLA", "NUM", 5}, {"SIGNO", "TXT", 1}, {"IMPORTE", "CENT", 15}}},
    {"P00FE", {{"CASILLA", "NUM", 5}, {"VALOR", "NUM", 9}}},
    {"P00P2", {{"CASILLA", "NUM", 5}, {"ENTERO", "NUM", 3}, {"PUNTO", "TXT", 1}, {"DECIMALES", "NUM", 2}}},
};

QString schema()
{
    QFile file(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/050_mi_formatos.sql"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString script(const std::vector<Tipo> &tipos)
{
    QString s = schema();
    for (const Tipo &t : tipos) {
        const QString nombre = QString::fromLatin1(t.nombre);
        s += QStringLiteral("INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, "
                            "VAL_DEF, DEFINE_REG) VALUES ('%1', 1, 'TIPO', 'TXT', %2, '0', '%1', 'S');\n")
                 .arg(nombre)
                 .arg(nombre.size());
        for (size_t i = 0; i < t.campos.size(); ++i)
            s += QStringLiteral("INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, "
                                "CONTADOR, OBLIGATORIO) VALUES ('%1', %2, '%3', '%4', %5, '%6', 'S');\n")
                     .arg(nombre)
                     .arg(i + 2)
                     .arg(QString::fromLatin1(t.campos[i].nombre), QString::fromLatin1(t.campos[i].tipo))
                     .arg(t.campos[i].longitud)
                     .arg(i + 1);
    }
    return s;
}

// A value of the kind for record n, field i, as a caller hands it over.
QString valor(const Campo &c, int n, size_t i)
{
    const QString tipo = QString::fromLatin1(c.tipo);
    const int k = (n * 31 + int(i) * 7) % 97;
    if (tipo == u"TXT")
        return QStringLiteral("Valor %1 %2").arg(n).arg(i).left(c.longitud);
    if (tipo.startsWith(u"CENT"))
        return (k % 2 && tipo.endsWith(u"+-") ? QStringLiteral("-") : QString()) + QString::number(k * 13) +
               QStringLiteral(".5");
    if (tipo.startsWith(u"DEC3"))
        return QString::number(k % 100) + QStringLiteral(".25");
    if (tipo == u"NUM+-")
        return QString::number(k - 50);
    return QString::number(k % (c.longitud >= 2 ? 100 : 10));
}

qv::CollectionRef mac(const Tipo &t, int n)
{
    auto c = qv::newCollection();
    for (size_t i = 0; i < t.campos.size(); ++i)
        c->add(valor(t.campos[i], n, i), QStringLiteral("K_") + QString::number(i + 1));
    return c;
}

struct Procesador
{
    qv::bench::ScriptDatabase base;
    clsProcesadorFicheros proc;

    explicit Procesador(const std::vector<Tipo> &tipos) : base(script(tipos), QStringLiteral("FORMATOS.MDB"))
    {
        auto db = qv::store::Database::open(base.path, qv::store::OpenFlag::ReadOnly);
        if (!proc.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")))
            qFatal("the layouts did not load");
    }
};

// The fixed text of a field's kind, as plain code writes it: the marks, the
// sign, the digits of the whole part and the decimals.
struct Clase
{
    QString antes, despues;
    bool texto = false, signo = false, punto = false;
    int decimales = 0;
};

Clase clase(const char *tipo)
{
    const QByteArray t(tipo);
    Clase c;
    c.texto = t == "TXT";
    c.signo = t.endsWith("+-");
    if (t == "NE+") {
        c.antes = QStringLiteral("*@+");
        c.despues = QStringLiteral("#");
    }
    if (t.startsWith("DEC3")) {
        c.decimales = 3;
        c.punto = true;
    } else if (t.startsWith("CENT3")) {
        c.decimales = 3;
    } else if (t.startsWith("CENT")) {
        c.decimales = 2;
    }
    return c;
}

bool soloDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Appends the value fitted to a field of w characters; false (and nothing
// appended) when it does not fit.
bool ajustar(QString &r, const Clase &c, qsizetype w, QStringView v)
{
    if (c.texto) {
        v = v.trimmed();
        v = v.first(std::min(v.size(), w));
        r += v;
        r.resize(r.size() + w - v.size(), u' ');
        return true;
    }
    QChar signo = u'+';
    if (!v.isEmpty() && (v[0] == u'+' || v[0] == u'-')) {
        signo = v[0];
        v = v.sliced(1);
    }
    const qsizetype punto = v.indexOf(u'.');
    QStringView entero = punto < 0 ? v : v.first(punto);
    QStringView decimales = punto < 0 ? QStringView() : v.sliced(punto + 1);
    if (!soloDigitos(entero) || !soloDigitos(decimales) || (!c.signo && signo == u'-') ||
        (c.decimales == 0 && punto >= 0))
        return false;
    while (entero.size() > 1 && entero[0] == u'0')
        entero = entero.sliced(1);
    while (decimales.size() > 1 && decimales.back() == u'0')
        decimales.chop(1);
    const qsizetype n = w - c.decimales - (c.signo ? 1 : 0) - (c.punto ? 1 : 0);
    if (entero.size() > n || decimales.size() > c.decimales)
        return false;
    r += c.antes;
    if (c.signo)
        r += signo;
    r.resize(r.size() + n - entero.size(), u'0');
    r += entero;
    if (c.punto)
        r += u'.';
    r += decimales;
    r.resize(r.size() + c.decimales - decimales.size(), u'0');
    r += c.despues;
    return true;
}

// The values of n records, and what the plain loop knows of each field:
// its key, kind and width, and its span.
struct Construccion
{
    Procesador p{{kVeinte}};
    std::vector<qv::CollectionRef> valores;
    std::vector<QString> claves;
    std::vector<Clase> clases;
    std::vector<qsizetype> anchos;
    std::vector<std::pair<qsizetype, qsizetype>> tramos; // start, length
    qsizetype longitud = 0;

    explicit Construccion(int n)
    {
        qsizetype desde = 0;
        tramos.emplace_back(desde, 3);
        desde += 3;
        for (size_t i = 0; i < kVeinte.campos.size(); ++i) {
            const Campo &c = kVeinte.campos[i];
            claves.push_back(QStringLiteral("K_") + QString::number(i + 1));
            clases.push_back(clase(c.tipo));
            anchos.push_back(c.longitud);
            const qsizetype l = c.longitud + clases.back().antes.size() + clases.back().despues.size();
            tramos.emplace_back(desde, l);
            desde += l;
        }
        longitud = desde;
        for (int i = 0; i < n; ++i) {
            valores.push_back(mac(kVeinte, i));
            if (p.proc.strMAC_FTO(QStringLiteral("R01"), *valores.back()).size() != longitud)
                qFatal("a record of the wrong length");
        }
    }
};

void BM_BuildAndSplitOverPlainLoop(benchmark::State &state)
{
    const int n = int(state.range(0));
    Construccion &d = qv::bench::madeOnce(n, [&] { return std::make_unique<Construccion>(n); });
    const QString tipo = QStringLiteral("R01");
    qint64 sink = 0;
    qv::Collection partes;
    QList<QString> cortes;
    QString ultimo;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            for (int i = 0; i < n; ++i) {
                const QString r = d.p.proc.strMAC_FTO(tipo, *d.valores[size_t(i)]);
                d.p.proc.booFTO_COL(r, partes);
                sink += partes.count();
            }
        },
        [&] {
            for (int i = 0; i < n; ++i) {
                const qv::Collection &valores = *d.valores[size_t(i)];
                QString r;
                r.reserve(d.longitud);
                r += tipo;
                for (size_t k = 0; k < d.clases.size(); ++k) {
                    // Where the key stands in data of this layout, checked, as
                    // the field looks first; a search of the key otherwise.
                    const qsizetype pos = qsizetype(k) + 1;
                    const qv::Variant *v =
                        valores.keyIs(pos, d.claves[k]) ? &valores.item(pos) : valores.find(d.claves[k]);
                    if (!v || !ajustar(r, d.clases[k], d.anchos[k], v->asString()))
                        qFatal("a value that does not fit");
                }
                cortes.clear();
                if (QStringView(r).first(3).compare(tipo, Qt::CaseInsensitive) == 0)
                    for (const auto &[s, l] : d.tramos)
                        cortes.append(r.mid(s, l));
                sink += cortes.size();
                ultimo = std::move(r);
            }
        },
        {.after = [&]() -> std::string {
            if (partes.count() != 20 || cortes.size() != 20)
                return "a record lost its fields";
            return ultimo == d.p.proc.strMAC_FTO(tipo, *d.valores.back()) ? std::string()
                                                                          : "the plain loop built another record";
        }});
    benchmark::DoNotOptimize(sink);
    qv::bench::countPaired(state, times, "processor", "plain");
}
BENCHMARK(BM_BuildAndSplitOverPlainLoop)->Apply(qv::bench::pairedAtScale);

// What the plain loop checks of a field: its span and kind.
struct Comprobacion
{
    qsizetype inicio;
    qsizetype longitud; // of the digits, without the marks
    QString antes, despues;
    QString tipo;
};

struct TipoPlano
{
    QString identificador;
    std::vector<Comprobacion> campos;
};

bool digitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool comprobar(QStringView linea, const Comprobacion &c)
{
    const qsizetype total = c.antes.size() + c.longitud + c.despues.size();
    if (c.inicio + total > linea.size())
        return false;
    const QStringView campo = linea.sliced(c.inicio, total);
    if (!campo.startsWith(c.antes) || !campo.endsWith(c.despues))
        return false;
    const QStringView v = campo.sliced(c.antes.size(), c.longitud);
    if (c.tipo == u"NUM" || c.tipo == u"NE+")
        return digitos(v);
    if (c.tipo == u"NUM+-")
        return v.size() >= 2 && (v[0] == u'+' || v[0] == u'-') && digitos(v.sliced(1));
    if (c.tipo.startsWith(u"DEC3")) {
        const bool signo = c.tipo == u"DEC3+-";
        if (signo && v[0] != u'+' && v[0] != u'-')
            return false;
        return v[v.size() - 4] == u'.' && digitos(v.sliced(signo ? 1 : 0, v.size() - 4 - (signo ? 1 : 0))) &&
               digitos(v.last(3));
    }
    return true;
}

struct Verificacion
{
    Procesador p{kNueve};
    std::vector<QString> lineas;
    std::vector<TipoPlano> catalogo; // in the processor's order

    explicit Verificacion(int n)
    {
        for (qsizetype f = 1; f <= p.proc.colFormatos().count(); ++f) {
            const QString nombre = p.proc.strNombreFormato(qint16(f)).toString();
            for (const Tipo &t : kNueve)
                if (nombre == QString::fromLatin1(t.nombre)) {
                    TipoPlano plano{nombre, {}};
                    qsizetype desde = nombre.size();
                    for (const Campo &c : t.campos) {
                        const bool marcas = QByteArray(c.tipo) == "NE+";
                        plano.campos.push_back(
                            {desde, c.longitud, marcas ? "*@+" : "", marcas ? "#" : "", QString::fromLatin1(c.tipo)});
                        desde += c.longitud + (marcas ? 4 : 0);
                    }
                    catalogo.push_back(plano);
                }
        }
        for (int i = 0; i < n; ++i) {
            const Tipo &t = kNueve[size_t(i) % kNueve.size()];
            lineas.push_back(p.proc.strMAC_FTO(QString::fromLatin1(t.nombre), *mac(t, i)));
            if (lineas.back().isEmpty())
                qFatal("a line was not built");
        }
    }
};

void BM_IdentifyAndVerifyOverPlainLoop(benchmark::State &state)
{
    const int n = int(state.range(0));
    Verificacion &d = qv::bench::madeOnce(n, [&] { return std::make_unique<Verificacion>(n); });
    qint64 validas = 0, planas = 0;
    qv::Collection errores;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            validas = 0;
            for (const QString &l : d.lineas)
                validas += d.p.proc.booVerificarRegistro(l, errores);
        },
        [&] {
            planas = 0;
            for (const QString &l : d.lineas) {
                for (const TipoPlano &t : d.catalogo) {
                    const QStringView tramo = QStringView(l).first(std::min(t.identificador.size(), l.size()));
                    if (tramo.trimmed().compare(t.identificador, Qt::CaseInsensitive) != 0)
                        continue;
                    bool bien = true;
                    for (const Comprobacion &c : t.campos)
                        bien = comprobar(l, c) && bien;
                    planas += bien;
                    break;
                }
            }
        },
        {.after = [&]() -> std::string {
            return validas == n && planas == n && errores.isEmpty() ? std::string() : "a valid line was refused";
        }});
    qv::bench::countPaired(state, times, "processor", "plain");
}
BENCHMARK(BM_IdentifyAndVerifyOverPlainLoop)->Apply(qv::bench::pairedAtScale);

void BM_WriteLinesOverFile(benchmark::State &state)
{
    const int n = int(state.range(0));
    Verificacion &d = qv::bench::madeOnce(n, [&] { return std::make_unique<Verificacion>(n); });
    qv::Collection lineas;
    qint64 bytes = 0;
    for (const QString &l : d.lineas) {
        lineas.add(l);
        bytes += l.size() + 2;
    }
    QTemporaryDir carpeta;
    const QString nuestro = carpeta.filePath(QStringLiteral("NUESTRO.TXT"));
    const QString plano = carpeta.filePath(QStringLiteral("PLANO.TXT"));
    bool escrito = false;
    const auto times = qv::bench::runPaired(
        state, [&] { escrito = d.p.proc.booCOL_FTX(nuestro, lineas, false); },
        [&] {
            QFile f(plano);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            for (const QString &l : d.lineas) {
                f.write(qv::codec::toAnsi(l));
                f.write("\r\n", 2);
            }
            f.close();
        },
        {.after = [&]() -> std::string {
            return escrito && QFileInfo(nuestro).size() == bytes && QFileInfo(plano).size() == bytes
                       ? std::string()
                       : "a file of another size";
        }});
    qv::bench::countPaired(state, times, "processor", "qfile");
}
BENCHMARK(BM_WriteLinesOverFile)->Apply(qv::bench::pairedAtScale);

void BM_CustomFormatsSaveAndLoadOverTextAndHash(benchmark::State &state)
{
    const int formatos = int(state.range(0));
    QTemporaryDir carpeta;
    const QString nuestro = carpeta.filePath(QStringLiteral("NUESTRO.INI"));
    const QString plano = carpeta.filePath(QStringLiteral("PLANO.INI"));
    gesficdao::clsFPFichero fichero;
    gesficdao_testing::llenar(fichero, formatos, 50, QStringLiteral("Descripción"));
    if (!fichero.booGuardar(nuestro))
        qFatal("the formats were not saved");
    QByteArray texto;
    {
        QFile f(nuestro);
        f.open(QIODevice::ReadOnly);
        texto = f.readAll();
    }
    qsizetype cargados = 0, claves = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            if (!fichero.booGuardar(nuestro))
                qFatal("the formats were not saved");
            gesficdao::clsFPFichero leido;
            if (!leido.booCargar(nuestro))
                qFatal("the formats were not loaded");
            cargados = leido.colFormatos().count();
        },
        [&] {
            qv::safewrite::FileWriter w(plano);
            if (!w.open() || !w.write(texto) || !w.commit())
                qFatal("the text was not written");
            QFile f(plano);
            f.open(QIODevice::ReadOnly);
            const QString leido = qv::codec::fromAnsi(f.readAll());
            QHash<QString, QString> hash;
            QString seccion;
            for (QStringView linea : QStringView(leido).split(u"\r\n")) {
                if (linea.startsWith(u'['))
                    seccion = linea.sliced(1, linea.size() - 2).toString();
                else if (const qsizetype igual = linea.indexOf(u'='); igual > 0)
                    hash.insert(seccion + u'\n' + linea.first(igual).toString(), linea.sliced(igual + 1).toString());
            }
            claves = hash.size();
        },
        {.before =
             [&] {
                 QFile::remove(nuestro);
                 QFile::remove(plano);
             },
         .after = [&]() -> std::string {
             return cargados == formatos && claves == 3 + formatos * (4 + 50 * 14) ? std::string()
                                                                                   : "a format or a key was lost";
         }});
    qv::bench::countPaired(state, times, "formats", "hash");
    state.counters["us_per_field"] = times.ours / state.iterations() / (formatos * 50) * 1e6;
}
BENCHMARK(BM_CustomFormatsSaveAndLoadOverTextAndHash)->Arg(2)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

struct Origenes
{
    QTemporaryDir carpeta;
    QStringList ficheros;

    explicit Origenes(int n)
    {
        for (int i = 0; i < n; ++i) {
            const QString f = carpeta.filePath(QStringLiteral("F%1.DAT").arg(i));
            QFile out(f);
            out.open(QIODevice::WriteOnly);
            out.write(QByteArray(100, char('a' + i % 26)));
            ficheros << f;
        }
    }
};

void BM_ContainerAppendOverPlainLoop(benchmark::State &state)
{
    const int n = int(state.range(0));
    Origenes &o = qv::bench::madeOnce(n, [&] { return std::make_unique<Origenes>(n); });
    QTemporaryDir carpeta;
    const QString nuestro = carpeta.filePath(QStringLiteral("NUESTRO.MUL"));
    const QString plano = carpeta.filePath(QStringLiteral("PLANO.MUL"));
    qint32 entradas = 0;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            gesficdao::clsFicheroMultiple c;
            if (!c.booCrear(nuestro))
                qFatal("the container was not made");
            for (const QString &f : o.ficheros)
                if (!c.booAgregarFichero(f, QStringLiteral("Fichero")))
                    qFatal("a file was not appended");
            entradas = c.lngItemNumero();
        },
        [&] {
            QFile(plano).open(QIODevice::WriteOnly | QIODevice::Truncate);
            for (const QString &f : o.ficheros) {
                QFile origen(f);
                origen.open(QIODevice::ReadOnly);
                const QByteArray bytes = origen.readAll();
                const QByteArray registro =
                    "{" + QByteArray::number(bytes.size()) + "},{" + QFileInfo(f).fileName().toLatin1() + "},{Fichero}";
                QFile destino(plano);
                destino.open(QIODevice::WriteOnly | QIODevice::Append);
                destino.write(QByteArray::number(registro.size() + 2).rightJustified(9, '0') + ' ' + registro + "\r\n");
                destino.write(bytes);
            }
        },
        {.before =
             [&] {
                 QFile::remove(nuestro);
                 QFile::remove(plano);
             },
         .after = [&]() -> std::string {
             return entradas == n && QFileInfo(nuestro).size() == QFileInfo(plano).size()
                        ? std::string()
                        : "a container of another size";
         }});
    qv::bench::countPaired(state, times, "container", "plain");
    state.counters["us_per_file"] = times.ours / state.iterations() / n * 1e6;
}
BENCHMARK(BM_ContainerAppendOverPlainLoop)->Arg(200)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
