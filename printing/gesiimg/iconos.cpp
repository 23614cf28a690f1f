/*
 * Builds small pictures from SVG text held in the code. The button, arrow, hand and FTP functions
 * choose the shapes for their argument, and dibujo wraps them in an svg element and passes the
 * UTF-8 bytes to Picture::fromData. Shapes that carry a %1 for their colour or outline must have
 * it filled before they reach dibujo, which fills only the markers of its own wrapper. The button
 * icons go one step further and are rendered to a pixmap, while the other pictures are returned as
 * a Picture with a name telling the variant.
 */
#include "printing/gesiimg/iconos.h"

#include <QPixmap>

namespace gesiimg::iconos {

namespace {

// Serves both as pixel size and as viewBox side. The button, arrow and FTP shapes have coordinates
// written for a 20 by 20 box, so changing this alone would crop them or leave a margin, not scale
// them.
constexpr int kLado = 20;

qv::printer::Picture dibujo(const QString &p_strCuerpo, int p_intLado, const QString &p_strNombre)
{
    // The size goes in first and replaces all four %1; the body then takes %2. In this order the
    // inserted body is not searched for markers again. With 20 the element gets width 20px and
    // viewBox 0 0 20 20, so one drawing unit is one pixel.
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1px\" height=\"%1px\" "
                                       "viewBox=\"0 0 %1 %1\">%2</svg>")
                            .arg(p_intLado)
                            .arg(p_strCuerpo);
    return qv::printer::Picture::fromData(svg.toUtf8(), p_strNombre);
}

} // namespace

// Makes a pixmap, so a QGuiApplication must exist before the call.
QIcon icono(Boton p_Boton)
{
    // A whole fill attribute, not just a colour: it stands in the shapes where %1 is, and parts
    // with another fill or a stroke spell out their own.
    const QString tinta = QStringLiteral("fill=\"#1f3f7f\"");
    QString cuerpo;
    switch (p_Boton) {
    // Primera and Ultima mirror each other about x = 10: the tip at 7.5 becomes 12.5, and the bar
    // from 4 to 6.5 becomes 13.5 to 16.
    case Boton::Primera:
        cuerpo = QStringLiteral("<rect x=\"4\" y=\"4\" width=\"2.5\" height=\"12\" %1/>"
                                "<path d=\"M16 4 L7.5 10 L16 16 Z\" %1/>");
        break;
    case Boton::Anterior: cuerpo = QStringLiteral("<path d=\"M14 4 L5 10 L14 16 Z\" %1/>"); break;
    case Boton::Siguiente: cuerpo = QStringLiteral("<path d=\"M6 4 L15 10 L6 16 Z\" %1/>"); break;
    case Boton::Ultima:
        cuerpo = QStringLiteral("<path d=\"M4 4 L12.5 10 L4 16 Z\" %1/>"
                                "<rect x=\"13.5\" y=\"4\" width=\"2.5\" height=\"12\" %1/>");
        break;
    // Three rows 4.75 apart, each a small mark and a long bar; they run from y = 4 to y = 16,
    // which centres them in the box.
    case Boton::Lista:
        cuerpo = QStringLiteral("<rect x=\"3\" y=\"4\" width=\"3\" height=\"2.5\" %1/>"
                                "<rect x=\"7.5\" y=\"4\" width=\"9.5\" height=\"2.5\" %1/>"
                                "<rect x=\"3\" y=\"8.75\" width=\"3\" height=\"2.5\" %1/>"
                                "<rect x=\"7.5\" y=\"8.75\" width=\"9.5\" height=\"2.5\" %1/>"
                                "<rect x=\"3\" y=\"13.5\" width=\"3\" height=\"2.5\" %1/>"
                                "<rect x=\"7.5\" y=\"13.5\" width=\"9.5\" height=\"2.5\" %1/>");
        break;
    // SVG paints in document order: the body covers the foot of the upper sheet, and the lower
    // sheet is laid over the body.
    case Boton::Imprimir:
        cuerpo = QStringLiteral("<rect x=\"6\" y=\"2.5\" width=\"8\" height=\"5\" fill=\"white\" "
                                "stroke=\"#1f3f7f\"/>"
                                "<rect x=\"2.5\" y=\"7.5\" width=\"15\" height=\"7\" rx=\"1.5\" %1/>"
                                "<rect x=\"6\" y=\"12\" width=\"8\" height=\"5.5\" fill=\"white\" "
                                "stroke=\"#1f3f7f\"/>"
                                "<circle cx=\"15\" cy=\"9.75\" r=\"0.9\" fill=\"#7fdf7f\"/>");
        break;
    case Boton::Abrir:
        cuerpo = QStringLiteral("<path d=\"M2 5 L7.5 5 L9 6.5 L16 6.5 L16 16 L2 16 Z\" fill=\"#e8c860\" "
                                "stroke=\"#1f3f7f\"/>"
                                "<path d=\"M4 9 L18.5 9 L16 16 L2 16 Z\" %1/>");
        break;
    case Boton::Guardar:
        cuerpo = QStringLiteral("<rect x=\"3\" y=\"3\" width=\"14\" height=\"14\" rx=\"1\" %1/>"
                                "<rect x=\"6\" y=\"3.5\" width=\"8\" height=\"5\" fill=\"white\"/>"
                                "<rect x=\"5.5\" y=\"11\" width=\"9\" height=\"5.5\" fill=\"#d0d8e8\"/>");
        break;
    case Boton::Salir:
        cuerpo = QStringLiteral("<rect x=\"3\" y=\"2.5\" width=\"9\" height=\"15\" fill=\"white\" "
                                "stroke=\"#1f3f7f\"/>"
                                "<path d=\"M9 10 L15 10\" fill=\"none\" stroke=\"#1f3f7f\" stroke-width=\"2\"/>"
                                "<path d=\"M14.5 6.5 L18.5 10 L14.5 13.5 Z\" %1/>");
        break;
    }
    // One arg call replaces every %1 in the body, so each case needs at least one or Qt warns of a
    // missing marker.
    const qv::printer::Picture imagen = dibujo(cuerpo.arg(tinta), kLado, QString());
    // The icon holds this single 20 pixel image, and QIcon does not enlarge a pixmap when a bigger
    // size is asked for.
    return QIcon(QPixmap::fromImage(imagen.toImage(QSize(kLado, kLado))));
}

// Each triangle has its tip on the side it points to, such as x = 3 for "IZ" and y = 17 for "AB".
// "CE" has no branch of its own: it and any unknown tag get the ring with a dot, still named after
// the tag received.
qv::printer::Picture picFlecha(const QString &p_strTag, bool p_booAzul)
{
    const QString tinta = p_booAzul ? QStringLiteral("#1060e0") : QStringLiteral("#707070");
    QString forma;
    if (p_strTag == u"IZ")
        forma = QStringLiteral("<path d=\"M3 10 L15 3 L15 17 Z\" fill=\"%1\"/>");
    else if (p_strTag == u"AR")
        forma = QStringLiteral("<path d=\"M10 3 L17 15 L3 15 Z\" fill=\"%1\"/>");
    else if (p_strTag == u"DE")
        forma = QStringLiteral("<path d=\"M17 10 L5 3 L5 17 Z\" fill=\"%1\"/>");
    else if (p_strTag == u"AB")
        forma = QStringLiteral("<path d=\"M10 17 L3 5 L17 5 Z\" fill=\"%1\"/>");
    else
        forma = QStringLiteral("<circle cx=\"10\" cy=\"10\" r=\"5.5\" fill=\"none\" stroke=\"%1\" stroke-width=\"2\"/>"
                               "<circle cx=\"10\" cy=\"10\" r=\"2\" fill=\"%1\"/>");
    // The name tells the two colours apart: "IZ" in grey stays "IZ", in blue it becomes "IZ_AZUL".
    return dibujo(forma.arg(tinta), kLado, p_strTag + (p_booAzul ? QStringLiteral("_AZUL") : QString()));
}

qv::printer::Picture picMano(bool p_booAgarrando)
{
    // A glove in black outline on white, its hot spot at the centre.
    const QString trazo = QStringLiteral("fill=\"white\" stroke=\"black\" stroke-width=\"1.2\" "
                                         "stroke-linejoin=\"round\"");
    // Coordinates here are for a 32 by 32 box, so the centre is (16, 16). Only the hand's outline
    // takes the %1; the finger lines of the closed hand have their own thinner stroke and no fill.
    const QString cuerpo =
        p_booAgarrando
            ? QStringLiteral("<path d=\"M8 13 Q8 10 10.5 10 L21 10 Q24 10 24 13 L24 21 Q24 27 18 27 L14 27 "
                             "Q8 27 8 21 Z\" %1/>"
                             "<path d=\"M11.5 10 L11.5 14 M15 10 L15 14 M18.5 10 L18.5 14\" fill=\"none\" "
                             "stroke=\"black\" stroke-width=\"1\"/>")
            : QStringLiteral("<path d=\"M13 5 Q13 3 14.75 3 Q16.5 3 16.5 5 L16.5 13 L22 14 Q24.5 14.5 24.5 17 "
                             "L24.5 22 Q24.5 28 18.5 28 L15 28 Q11 28 9 24 L6.5 18.5 Q6 16.5 8 16 Q9.5 15.7 "
                             "10.5 17.5 L13 21 Z\" %1/>");
    return dibujo(cuerpo.arg(trazo), 32, p_booAgarrando ? QStringLiteral("AGARRAR") : QStringLiteral("SENALAR"));
}

qv::printer::Picture picFTP(bool p_booTrabajando)
{
    // A globe; at work with an arrow coming down into it.
    QString cuerpo = QStringLiteral("<circle cx=\"10\" cy=\"10\" r=\"7\" fill=\"#d0e0f8\" stroke=\"#1f3f7f\"/>"
                                    "<path d=\"M3 10 L17 10 M10 3 Q6 10 10 17 M10 3 Q14 10 10 17\" fill=\"none\" "
                                    "stroke=\"#1f3f7f\"/>");
    // Added after the globe so that it is painted over it; the shaft ends at (14, 8), inside the
    // circle of radius 7 around (10, 10). These shapes have no %1, hence no arg call.
    if (p_booTrabajando)
        cuerpo += QStringLiteral("<path d=\"M14 1 L14 8 M11.5 5.5 L14 8 L16.5 5.5\" fill=\"none\" "
                                 "stroke=\"#20a040\" stroke-width=\"2\"/>");
    return dibujo(cuerpo, kLado, p_booTrabajando ? QStringLiteral("FTP_TRABAJANDO") : QStringLiteral("FTP_REPOSO"));
}

} // namespace gesiimg::iconos
