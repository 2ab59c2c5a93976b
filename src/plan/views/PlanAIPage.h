#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class PlanAIModel;
class PlanAIRecentList;
class PlanAIReview;
class PlanAISourceCard;
class RBErrorLine;
class PlanPageFrame;
class QVBoxLayout;

// The plan section's assisted-import page: a pasted text, a PDF or a photo goes to the
// service, whose AI suggests entries; the review lets the user pick, correct and save them.
class PlanAIPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanAIPage(AppStore &store, QWidget *parent = nullptr);

    PlanAIModel *model() const { return m_model; }
    PlanPageFrame *frame() const { return m_frame; }
    RBErrorLine *errorLine() const { return m_error; }
    PlanAIReview *review() const;
    PlanAISourceCard *sourceCard() const;

private:
    enum class Mode { Review, Loading, Failed, Source };
    Mode mode() const;
    void refresh();
    void rebuild();

    PlanAIModel *m_model;
    PlanPageFrame *m_frame;
    QVBoxLayout *m_column;
    RBErrorLine *m_error = nullptr;
    QPointer<PlanAISourceCard> m_source;
    QPointer<PlanAIRecentList> m_recent;
    QPointer<PlanAIReview> m_review;
    std::optional<Mode> m_shown;
    quint64 m_serial = 0;
};
