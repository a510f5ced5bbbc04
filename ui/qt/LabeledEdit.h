#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace quillmere::ui::qt {

// A one-line edit with its caption above it. The caption is a label of the edit's parent, sized
// to its text, whose bottom sits 3 pixels above the edit's top edge and whose left edge lines up
// with the edit's; it follows the edit when the edit moves, and it is named after the edit with
// "Label" appended ("LabeledEdit1Label"). The edit's own geometry is that of the field alone.
//
// A local file or folder dropped onto the edit is not inserted as text: pathDropped reports it,
// as a field's text that keeps every byte of the path (see FieldTextOfUrl), and the owner decides
// what the field takes. Any other drop behaves as in a QLineEdit.
class LabeledEdit final : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont)

  public:
    explicit LabeledEdit(QWidget* parent = nullptr);
    ~LabeledEdit() override;

    Q_DISABLE_COPY_MOVE(LabeledEdit)

    QString labelText() const;
    void setLabelText(const QString& text);
    QFont labelFont() const;
    void setLabelFont(const QFont& font);

    QLabel* EditLabel() const noexcept { return label_; }

  signals:
    void pathDropped(const QString& localPath);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void PlaceLabel();

    QPointer<QLabel> label_;
};

} // namespace quillmere::ui::qt
