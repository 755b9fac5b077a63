// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a user manual from HTML to an A4 PDF at build time: manualgen [-platform offscreen] [--emblem PNG] SOURCE.html OUTPUT.pdf
#include <QAbstractTextDocumentLayout>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

// The document is laid out in 96 dpi pixels on an A4 page and scaled to the PDF's resolution
// when painted, so CSS pixel sizes, point sizes and image sizes all mean what they mean on screen.
constexpr qreal LayoutDpi = 96.0;
constexpr qreal MmToPx = LayoutDpi / 25.4;
const QSizeF PageSize(210.0 * MmToPx, 297.0 * MmToPx);
constexpr qreal MarginLeft = 22.0 * MmToPx;
constexpr qreal MarginRight = 22.0 * MmToPx;
constexpr qreal MarginTop = 20.0 * MmToPx;
constexpr qreal MarginBottom = 26.0 * MmToPx;
constexpr qreal FooterBaseline = 297.0 * MmToPx - 13.0 * MmToPx;
// An image may take at most this share of the body height, so a heading and a caption fit beside it.
constexpr qreal MaxImageHeightShare = 0.62;

const QString BodyFont = QStringLiteral("DejaVu Sans");
const QColor Accent(0x1f, 0x5f, 0x8b);
const QColor FooterInk(0x60, 0x60, 0x60);

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Fonts of the title page and the footer are painted straight on the PDF, whose own resolution
// turns points into device pixels before the painter's scale applies: give the size in layout terms.
QFont paintFont(const QPaintDevice *device, qreal points, bool bold = false)
{
    QFont font(BodyFont);
    font.setPointSizeF(points * LayoutDpi / device->logicalDpiY());
    font.setBold(bold);
    return font;
}

qreal lineHeight(qreal points)
{
    return points * LayoutDpi / 72.0 * 1.3;
}

qreal textWidth()
{
    return PageSize.width() - MarginLeft - MarginRight;
}

qreal bodyHeight()
{
    return PageSize.height() - MarginTop - MarginBottom;
}

// Texts of the title page and the page frame, taken from the source's <meta name="vl940-..."> tags
// so that each language's manual carries its own.
struct ManualTexts
{
    QString title;
    QString language;
    QString subtitle;
    QString kind;
    QString version;
    QString maker;
    QString footer;
    QString pageOf = QStringLiteral("%1 / %2");
    QString contents = QStringLiteral("Contents");
    QString pending = QStringLiteral("Screenshot pending");
};

QString unescapeHtml(const QString &text)
{
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

ManualTexts readTexts(const QString &html)
{
    ManualTexts t;
    const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    t.title = unescapeHtml(title.match(html).captured(1)).trimmed();
    t.language = QRegularExpression(QStringLiteral("<html[^>]*\\blang=\"([^\"]+)\"")).match(html).captured(1);
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<meta\\s+name=\"vl940-([a-z]+)\"\\s+content=\"([^\"]*)\"")).globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString value = unescapeHtml(m.captured(2));
        const QString key = m.captured(1);
        if (key == QLatin1String("subtitle"))
            t.subtitle = value;
        else if (key == QLatin1String("kind"))
            t.kind = value;
        else if (key == QLatin1String("version"))
            t.version = value;
        else if (key == QLatin1String("maker"))
            t.maker = value;
        else if (key == QLatin1String("footer"))
            t.footer = value;
        else if (key == QLatin1String("page"))
            t.pageOf = value;
        else if (key == QLatin1String("contents"))
            t.contents = value;
        else if (key == QLatin1String("pending"))
            t.pending = value;
    }
    if (t.footer.isEmpty())
        t.footer = t.title;
    return t;
}

// Stands in for a screenshot that has not been taken yet, so the manual still builds and shows where it goes.
QImage pendingImage(const QString &name, const QString &label)
{
    QImage image(900, 420, QImage::Format_RGB32);
    image.fill(QColor(0xf3, 0xf3, 0xf3));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen frame(QColor(0x90, 0x90, 0x90), 4, Qt::DashLine);
    p.setPen(frame);
    p.drawRect(QRectF(image.rect()).adjusted(6, 6, -6, -6));
    QFont big(BodyFont);
    big.setPixelSize(44);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(QRectF(0, 120, image.width(), 70), Qt::AlignCenter, label);
    QFont small(BodyFont);
    small.setPixelSize(26);
    p.setFont(small);
    p.drawText(QRectF(0, 220, image.width(), 50), Qt::AlignCenter, name);
    return image;
}

struct Heading
{
    int level;
    QString text;
    int page;  // 1-based page of the whole PDF, the title page being page 1

    bool operator==(const Heading &o) const { return level == o.level && text == o.text && page == o.page; }
};

class Manual
{
public:
    Manual(const QString &sourcePath, const ManualTexts &texts) : m_sourceDir(QFileInfo(sourcePath).absolutePath()), m_texts(texts) {}

    // Loads every image the HTML refers to; a missing one is replaced by a marked stand-in.
    void collectImages(const QString &html)
    {
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("<img\\s[^>]*\\bsrc=\"([^\"]+)\"")).globalMatch(html);
        while (it.hasNext()) {
            const QString src = it.next().captured(1);
            if (m_images.contains(src))
                continue;
            QImage image(QDir(m_sourceDir).filePath(src));
            if (image.isNull()) {
                m_pending << src;
                image = pendingImage(src, m_texts.pending);
            }
            m_images.insert(src, image);
        }
    }

    QStringList pending() const { return m_pending; }

    // Lays the document out from the HTML; returns its chapter and section headings with their pages.
    QVector<Heading> load(const QString &html)
    {
        // A fresh document each time: pagination marks from the previous layout must not carry over.
        m_doc = std::make_unique<QTextDocument>();
        m_doc->setUseDesignMetrics(true);
        m_doc->setDefaultFont(QFont(BodyFont, 10));
        for (auto it = m_images.cbegin(); it != m_images.cend(); ++it)
            m_doc->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
        m_doc->setHtml(html);

        QTextFrameFormat root = m_doc->rootFrame()->frameFormat();
        root.setLeftMargin(MarginLeft);
        root.setRightMargin(MarginRight);
        root.setTopMargin(MarginTop);
        root.setBottomMargin(MarginBottom);
        m_doc->rootFrame()->setFrameFormat(root);
        m_doc->setPageSize(PageSize);

        fitImages();
        relayout();
        keepWithNext();

        QVector<Heading> headings;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            if (level == 1 || level == 2)
                headings.append({level, b.text().simplified(), pageOf(b) + 2});
        }
        return headings;
    }

    int pageCount() const { return m_doc->pageCount(); }

    void paintPage(QPainter *painter, int page) const
    {
        painter->save();
        const QRectF pageRect(0, page * PageSize.height(), PageSize.width(), PageSize.height());
        painter->translate(0, -pageRect.top());
        painter->setClipRect(pageRect);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = pageRect;
        context.palette.setColor(QPalette::Text, Qt::black);
        m_doc->documentLayout()->draw(painter, context);
        painter->restore();
    }

private:
    // Where a block's text begins: pagination moves lines down inside a block, so the block's own
    // top can still lie on the page before.
    qreal firstLineTop(const QTextBlock &block) const
    {
        const qreal top = m_doc->documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *layout = block.layout();
        return layout && layout->lineCount() > 0 ? top + layout->lineAt(0).y() : top;
    }

    int pageOf(const QTextBlock &block) const { return int(firstLineTop(block) / PageSize.height()); }

    // Screenshots are wider than the text: scale each image to the text width (and to a height
    // that leaves room on its page), never up.
    void fitImages()
    {
        struct Fit { int position; int length; QTextImageFormat format; };
        QVector<Fit> fits;
        const qreal maxHeight = bodyHeight() * MaxImageHeightShare;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f) {
                const QTextFragment fragment = f.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                    continue;
                QTextImageFormat format = fragment.charFormat().toImageFormat();
                const QImage image = m_images.value(format.name());
                if (image.isNull())
                    continue;
                const qreal scale = std::min({1.0, textWidth() / image.width(), maxHeight / image.height()});
                format.setWidth(image.width() * scale);
                format.setHeight(image.height() * scale);
                fits.append({fragment.position(), fragment.length(), format});
            }
        }
        // Applied afterwards: changing a format while walking the fragments would split them under the walk.
        for (const Fit &fit : qAsConst(fits)) {
            QTextCursor cursor(m_doc.get());
            cursor.setPosition(fit.position);
            cursor.setPosition(fit.position + fit.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(fit.format);
        }
    }

    // A format change lays out only from the changed block on and leaves the layout's index of page
    // positions stale, so painting by page would skip text: setting the page size lays out anew.
    void relayout() { m_doc->setPageSize(PageSize); }

    static bool holdsOnlyImage(const QTextBlock &block)
    {
        for (QTextBlock::iterator f = block.begin(); !f.atEnd(); ++f) {
            if (!f.fragment().charFormat().isImageFormat() && !f.fragment().text().trimmed().isEmpty())
                return false;
        }
        return block.length() > 1;
    }

    // A heading must not end a page without its text, nor a screenshot be parted from its caption:
    // move such a block to the next page. Each move can shift later pages, so repeat from the start.
    void keepWithNext()
    {
        for (int round = 0; round < 200; ++round) {
            bool moved = false;
            QTextFrame::iterator it = m_doc->rootFrame()->begin();
            while (!it.atEnd()) {
                const QTextBlock block = it.currentBlock();
                ++it;
                if (!block.isValid() || it.atEnd())
                    continue;
                const bool heading = block.blockFormat().headingLevel() > 0;
                if (!heading && !holdsOnlyImage(block))
                    continue;
                if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    continue;
                QTextBlock next = it.currentBlock();
                // A table must bring its first row of content along, not only its header row.
                if (QTextTable *table = qobject_cast<QTextTable *>(it.currentFrame()))
                    next = table->cellAt(qMin(1, table->rows() - 1), 0).firstCursorPosition().block();
                else if (QTextFrame *frame = it.currentFrame())
                    next = frame->firstCursorPosition().block();
                // Nothing to keep together across a page break that the next block asks for anyway.
                if (next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    continue;
                const qreal nextTop = firstLineTop(next);
                if (int(nextTop / PageSize.height()) > int(firstLineTop(block) / PageSize.height())) {
                    QTextBlockFormat format;
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(block).mergeBlockFormat(format);
                    relayout();
                    moved = true;
                    break;
                }
            }
            if (!moved)
                return;
        }
    }

    QString m_sourceDir;
    ManualTexts m_texts;
    std::unique_ptr<QTextDocument> m_doc;
    QMap<QString, QImage> m_images;
    QStringList m_pending;
};

QString tocHtml(const ManualTexts &texts, const QVector<Heading> &headings, bool withPages)
{
    QString html;
    html += QStringLiteral("<p style=\"font-size: 20pt; color: #1f5f8b; font-weight: bold; margin-bottom: 14px;\">%1</p>")
                .arg(texts.contents.toHtmlEscaped());
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const Heading &h : headings) {
        const QString page = withPages ? QString::number(h.page) : QStringLiteral("00");
        if (h.level == 1) {
            html += QStringLiteral("<tr><td style=\"padding-top: 9px;\"><b>%1</b></td>"
                                   "<td width=\"40\" align=\"right\" style=\"padding-top: 9px;\"><b>%2</b></td></tr>")
                        .arg(h.text.toHtmlEscaped(), page);
        } else {
            html += QStringLiteral("<tr><td><p style=\"margin-left: 22px;\">%1</p></td><td width=\"40\" align=\"right\">%2</td></tr>")
                        .arg(h.text.toHtmlEscaped(), page);
        }
    }
    html += QStringLiteral("</table>");
    return html;
}

void paintTitlePage(QPainter *p, const ManualTexts &t, const QImage &emblem)
{
    const qreal w = PageSize.width();
    qreal y = 60.0 * MmToPx;
    if (!emblem.isNull()) {
        const qreal side = 62.0 * MmToPx;
        const QSizeF size = QSizeF(emblem.size()).scaled(side, side, Qt::KeepAspectRatio);
        p->drawImage(QRectF((w - size.width()) / 2, y, size.width(), size.height()), emblem);
        y += size.height() + 16.0 * MmToPx;
    }
    auto line = [&](const QString &text, qreal points, bool bold, const QColor &colour, qreal gap) {
        if (text.isEmpty())
            return;
        p->setFont(paintFont(p->device(), points, bold));
        p->setPen(colour);
        const qreal height = lineHeight(points);
        p->drawText(QRectF(MarginLeft, y, w - MarginLeft - MarginRight, height), Qt::AlignHCenter | Qt::AlignTop, text);
        y += height + gap;
    };
    line(QStringLiteral("VL940"), 40, true, Accent, 2.0 * MmToPx);
    line(t.subtitle, 13, false, QColor(0x40, 0x40, 0x40), 14.0 * MmToPx);
    line(t.kind, 24, true, Qt::black, 3.0 * MmToPx);
    line(t.version, 11, false, QColor(0x40, 0x40, 0x40), 0);

    p->setPen(QPen(Accent, 1.5));
    const qreal rule = PageSize.height() - 42.0 * MmToPx;
    p->drawLine(QPointF(MarginLeft, rule), QPointF(w - MarginRight, rule));
    y = rule + 4.0 * MmToPx;
    line(t.maker, 14, true, Accent, 0);
}

void paintFooter(QPainter *p, const ManualTexts &t, int page, int pages)
{
    const qreal left = MarginLeft, right = PageSize.width() - MarginRight;
    p->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.7));
    p->drawLine(QPointF(left, FooterBaseline - 16), QPointF(right, FooterBaseline - 16));
    p->setFont(paintFont(p->device(), 8.5));
    p->setPen(FooterInk);
    const QRectF box(left, FooterBaseline - 13, right - left, 18);
    p->drawText(box, Qt::AlignLeft | Qt::AlignTop, t.footer);
    p->drawText(box, Qt::AlignRight | Qt::AlignTop, t.pageOf.arg(page).arg(pages));
}

// XMP metadata: title, maker, language and the chapter titles as subjects, readable without a PDF parser.
QByteArray xmpMetadata(const ManualTexts &t, const QVector<Heading> &headings)
{
    QString subjects;
    for (const Heading &h : headings) {
        if (h.level == 1)
            subjects += QStringLiteral("<rdf:li>%1</rdf:li>").arg(h.text.toHtmlEscaped());
    }
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
        " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:language><rdf:Bag><rdf:li>%3</rdf:li></rdf:Bag></dc:language>\n"
        "<dc:subject><rdf:Bag>%4</rdf:Bag></dc:subject>\n"
        "<xmp:CreatorTool>vl940manualgen</xmp:CreatorTool>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>");
    return xmp.arg(t.title.toHtmlEscaped(), t.maker.toHtmlEscaped(), t.language.toHtmlEscaped(), subjects).toUtf8();
}

int run(const QString &sourcePath, const QString &outputPath, const QString &emblemPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        err() << "manualgen: cannot read " << sourcePath << ": " << source.errorString() << Qt::endl;
        return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());
    if (!html.contains(QLatin1String("<body"), Qt::CaseInsensitive)) {
        err() << "manualgen: " << sourcePath << " is not an HTML document" << Qt::endl;
        return 1;
    }
    QImage emblem;
    if (!emblemPath.isEmpty()) {
        emblem.load(emblemPath);
        if (emblem.isNull()) {
            err() << "manualgen: cannot read the emblem " << emblemPath << Qt::endl;
            return 1;
        }
    }
    if (!QFontDatabase().families().contains(BodyFont))
        err() << "manualgen: warning: font \"" << BodyFont << "\" is not installed; a substitute is used" << Qt::endl;

    const ManualTexts texts = readTexts(html);
    Manual manual(sourcePath, texts);
    manual.collectImages(html);

    // The table of contents changes the pages it lists: lay out with it until its numbers hold.
    const QString marker = QStringLiteral("<!--TOC-->");
    QVector<Heading> headings = manual.load(QString(html).remove(marker));
    if (html.contains(marker)) {
        QString withToc = QString(html).replace(marker, tocHtml(texts, headings, false));
        headings = manual.load(withToc);
        for (int round = 0; round < 5; ++round) {
            withToc = QString(html).replace(marker, tocHtml(texts, headings, true));
            const QVector<Heading> laidOut = manual.load(withToc);
            const bool settled = laidOut == headings;
            headings = laidOut;
            if (settled)
                break;
        }
    }

    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly)) {
        err() << "manualgen: cannot write " << outputPath << ": " << out.errorString() << Qt::endl;
        return 1;
    }
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(texts.title);
    writer.setCreator(QStringLiteral("vl940manualgen"));
    writer.setDocumentXmpMetadata(xmpMetadata(texts, headings));

    QPainter painter;
    if (!painter.begin(&writer)) {
        err() << "manualgen: cannot start the PDF " << outputPath << Qt::endl;
        return 1;
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal scale = writer.logicalDpiX() / LayoutDpi;
    painter.scale(scale, scale);

    const int contentPages = manual.pageCount();
    const int pages = contentPages + 1;
    paintTitlePage(&painter, texts, emblem);
    for (int i = 0; i < contentPages; ++i) {
        writer.newPage();
        manual.paintPage(&painter, i);
        paintFooter(&painter, texts, i + 2, pages);
    }
    painter.end();
    if (!out.commit()) {
        err() << "manualgen: cannot write " << outputPath << ": " << out.errorString() << Qt::endl;
        return 1;
    }
    for (const QString &name : manual.pending())
        err() << "manualgen: " << QFileInfo(sourcePath).fileName() << ": screenshot pending, no file " << name << Qt::endl;
    QTextStream(stdout) << outputPath << ": " << pages << " pages" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Point sizes in the HTML are laid out at 96 dpi whatever screen the platform reports.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a VL940 user manual from HTML to PDF."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("emblem"), QStringLiteral("PNG image for the title page."), QStringLiteral("PNG")});
    parser.addPositionalArgument(QStringLiteral("source"), QStringLiteral("The manual as HTML (UTF-8)."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The PDF to write."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        err() << "usage: manualgen [-platform offscreen] [--emblem PNG] SOURCE.html OUTPUT.pdf" << Qt::endl;
        return 2;
    }
    return run(args.at(0), args.at(1), parser.value(QStringLiteral("emblem")));
}
