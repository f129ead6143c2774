#pragma once
// Control de impresión de informes: la ventana lo prepara con el modelo, el archivo de datos y
// las fórmulas, y lo imprime. Las llamadas, en el orden en que las hacen las ventanas:
//
//   ControlInforme CrystalReport1{this};              // miembro de la ventana que imprime
//   CrystalReport1.Reiniciar();                        // la operación sin argumentos
//   CrystalReport1.setBotonImprimir(true);             // sí/no: la vista previa ofrece "Imprimir..."
//   CrystalReport1.setPanelGrupos(true);               // sí/no: y la lista de sus grupos
//   CrystalReport1.setEstadoVentana(2);                // 0 normal, 2 maximizada
//   CrystalReport1.setDestino(0);                      // 0 vista previa, 1 impresora, 2 archivo PDF
//   CrystalReport1.setArchivoInforme(gRutaSistema + "RptDDJJ.rpt");
//   CrystalReport1.setArchivoDatos(0, gRutaSistema + "DBTavro.mdb");   // sólo si el modelo lee datos
//   CrystalReport1.setFormula(0, "Indice = 17");
//   CrystalReport1.setFormula(1, "Empresa = 'D''Angelo S.A.'");
//   if (CrystalReport1.imprimir() != 0) MsgBox(CrystalReport1.ultimoError());
//
// Los ajustes fijos: los informes de la declaración hacen los cuatro de arriba; la boleta, los
// mismos sin setPanelGrupos (sus modelos no tienen grupos). Después de Reiniciar() no hay botón
// de imprimir ni panel, la ventana es normal y el destino es la vista previa.
//
// Fórmulas: "Nombre = valor", un texto entre comillas simples (comillas de adentro duplicadas) o
// un número con "." decimal (InformeFormula). La posición sólo ordena: cada fórmula se busca por
// su nombre (sin distinguir mayúsculas) entre las que declara el modelo; la que no se pasa toma
// el valor inicial del modelo. Un texto vacío en una posición no cuenta.
//
// imprimir() devuelve 0 si el informe se mostró, imprimió o guardó, o el código de ErrorInforme
// con su texto en ultimoError(): modelo que falta o no se entiende, fórmula que el modelo no
// tiene, que no se entiende o de otra clase (texto por número), archivo de datos que falta o no
// se lee, código de barras inválido, impresora o PDF que no se pueden escribir. Ante un error no
// se imprime nada. El archivo de datos se abre sólo para leer, con una conexión propia, y se
// cierra antes de mostrar el informe: al volver de imprimir() el que llamó puede borrar las filas.
//
// Destino 0: la vista previa (InformeVistaPrevia), modal sobre la ventana del control, con
// zoom, páginas, "Imprimir..." (por el diálogo de impresión, en Dialogos::impresora()) y
// "Guardar PDF..." (por el diálogo de archivo de Dialogos); imprimir() vuelve al cerrarla con 0
// (la vista misma avisa si la impresora o el PDF fallan).
// Destino 1: directo a Dialogos::impresora(), sin diálogo. Destino 2: PDF en setArchivoDestino().
//
// Modelos: archivos ".rpt" en XML propio (InformeLector). El código de barras de una boleta se
// dibuja con <barras valor="formula:BarCode"/>, barras exactas desde el texto de la fuente de
// barras; también sirve un campo con la fuente "PF Interleaved 2 of 5" (RecursosFuente).
//
// Costura de pruebas: proximoPdf(ruta) deja en cola un archivo; mientras haya archivos en cola,
// cada impresión va derecho a ese PDF, sin ventana, cualquiera sea el destino. Mientras el
// registro esté puesto (proximoPdf lo pone), cada llamada a imprimir() queda en impresiones().

#include "platform/ErrorInforme.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

class ControlInforme {
public:
    explicit ControlInforme(QWidget* ventana = nullptr);

    // La operación sin argumentos: sin modelo, datos ni fórmulas; ajustes a sus valores iniciales
    // (sin botón de imprimir, sin panel de grupos, ventana normal, destino vista previa).
    void Reiniciar();

    // --- ajustes fijos
    void setBotonImprimir(bool si) { m_botonImprimir = si; }
    void setPanelGrupos(bool si) { m_panelGrupos = si; }
    void setEstadoVentana(int estado) {
        m_estadoVentana = estado;
    }                                                     // 0 normal, 1 minimizada (normal), 2 maximizada
    void setDestino(int destino) { m_destino = destino; } // 0 vista previa, 1 impresora, 2 archivo
    void setArchivoDestino(const QString& ruta) { m_archivoDestino = ruta; }
    bool botonImprimir() const { return m_botonImprimir; }
    bool panelGrupos() const { return m_panelGrupos; }
    int estadoVentana() const { return m_estadoVentana; }
    int destino() const { return m_destino; }

    // --- el informe
    void setArchivoInforme(const QString& ruta) { m_archivoInforme = ruta; }
    // Sólo hay archivo de datos 0; otro índice hace fallar la impresión.
    void setArchivoDatos(int indice, const QString& ruta);
    void setFormula(int posicion, const QString& texto) { m_formulas[posicion] = texto; }
    const QString& archivoInforme() const { return m_archivoInforme; }
    QStringList formulas() const; // textos en el orden de sus posiciones

    int imprimir();
    int ultimoCodigo() const { return m_ultimoCodigo; }
    const QString& ultimoError() const { return m_ultimoError; }
    int paginas() const { return m_paginas; } // de la última impresión lograda

    // --- costura de pruebas
    struct Impresion {
        QString archivoInforme;
        QStringList formulas;
        int codigo = 0;
        QString error;
        int paginas = 0;
        QString pdf; // vacío si no fue a un PDF de la cola
    };
    static void proximoPdf(const QString& ruta);
    static int pdfPendientes();
    static void setRegistro(bool registrar);
    static const QList<Impresion>& impresiones();
    static void limpiarCostura(); // vacía la cola y el registro, y quita el registro

private:
    int fallar(const ErrorInforme& e);

    QPointer<QWidget> m_ventana;
    bool m_botonImprimir = false;
    bool m_panelGrupos = false;
    int m_estadoVentana = 0;
    int m_destino = 0;
    QString m_archivoDestino;
    QString m_archivoInforme;
    QString m_archivoDatos;
    int m_indiceDatosInvalido = -1;
    QMap<int, QString> m_formulas;
    int m_ultimoCodigo = 0;
    QString m_ultimoError;
    int m_paginas = 0;
};
