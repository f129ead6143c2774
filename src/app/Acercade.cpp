/*
 * Builds a small modal dialog in code and fills it when it loads. The constructor creates the
 * widgets with fixed texts and leaves the version and the three contact labels to Form_Load, which
 * reads them from Rutinas and Configuracion and then settles size, position and focus. Clicking
 * Aceptar, Enter and Escape all end in descargar().
 */
#include "app/Acercade.h"

#include "data/Configuracion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The label belongs to padre, which deletes it. The object name is what a lookup such as findChild
// uses.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

} // namespace

Acercade::Acercade(QWidget* padre) : Formulario(padre) {
    setObjectName(QStringLiteral("Acercade"));
    setCaption(QStringLiteral("Sistema Castrovel: Acerca de"));

    Image1 = etiqueta(this, QStringLiteral("Image1"), {});
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/acercade.png")));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Label1 = etiqueta(this, QStringLiteral("Label1"), QStringLiteral("SISTEMA CASTROVEL"));
    QFont titulo = Label1->font();
    // Comic Sans MS si está instalada; si no, la más parecida que haya
    titulo.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                        QStringLiteral("Comic Relief"), QStringLiteral("DejaVu Sans")});
    // The title scales with the font in use instead of having a fixed size: a 10 point font gives
    // 19 points.
    titulo.setPointSizeF(titulo.pointSizeF() * 1.9);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setStyleSheet(QStringLiteral("color: #1d3557;"));

    Label2 = etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Sistema de Pagos Regulares y Declaraciones Juradas"));
    lblVersion = etiqueta(this, QStringLiteral("lblVersion"), QStringLiteral("Versión: X.X"));

    Label3 = etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Soporte Técnico:"));
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);
    // The labels get the names Label4_0 to Label4_2 and stay empty until Form_Load. Their text can
    // be selected, so a contact can be copied.
    for (int i = 0; i < 3; ++i) {
        Label4[i] = etiqueta(this, QStringLiteral("Label4_%1").arg(i), {});
        Label4[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setMinimumWidth(96);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { descargar(); });

    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(6);
    textos->addWidget(Label1);
    textos->addWidget(Label2);
    textos->addWidget(lblVersion);
    textos->addSpacing(8);
    textos->addWidget(linea);
    textos->addSpacing(4);
    textos->addWidget(Label3);
    auto* contactos = new QVBoxLayout;
    contactos->setContentsMargins(16, 0, 0, 0);
    contactos->setSpacing(2);
    for (QLabel* l : Label4) contactos->addWidget(l);
    textos->addLayout(contactos);
    textos->addStretch();

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(18);
    arriba->addWidget(Image1, 0, Qt::AlignTop);
    arriba->addLayout(textos, 1);

    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmdAceptar);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(18, 18, 18, 14);
    todo->addLayout(arriba);
    todo->addSpacing(10);
    todo->addLayout(abajo);
    // The dialog follows the size its contents ask for and the user can't resize it, so longer
    // contact texts widen it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

void Acercade::Form_Load() {
    // Declared outside the try so that it is still a valid, empty string after an ErrorSistema.
    // Exceptions of other types are not caught here.
    QString version;
    try {
        version = Rutinas::VersionGuardada();
    } catch (const ErrorSistema&) {
        // con la base abierta no falla; sin ella la versión queda en blanco
    }
    lblVersion->setText(QStringLiteral("Versión: ") + version);
    Label4[0]->setText(Configuracion::soporteTelefono());
    Label4[1]->setText(Configuracion::soporteCorreo());
    Label4[2]->setText(Configuracion::soporteWeb());
    // The labels have just changed length, so the size is recalculated before centrar(); the other
    // way round, the position would come from the old size.
    adjustSize();
    centrar();
    cmdAceptar->setFocus();
}

void Acercade::Form_KeyPress(int& KeyAscii) {
    // 13 is Enter and 27 is Escape. The key is set to 0 through the reference, so the caller sees
    // it as consumed.
    if (KeyAscii == 13 || KeyAscii == 27) {
        KeyAscii = 0;
        descargar();
    }
}
