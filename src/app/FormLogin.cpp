#include "app/FormLogin.h"

#include "app/ExerciseCopy.h"
#include "app/MainForm.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "wordlist/WordsListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormLogin::TFormLogin(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(QStringLiteral(" Login"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_ed_user_name = new QLineEdit(this);
    m_ed_user_name->setObjectName(QStringLiteral("m_ed_user_name"));
    m_ed_user_name->setToolTip(QStringLiteral("Type in your name which can be your first name or last name."));
    m_cb_exercise_type = new QComboBox(this);
    m_cb_exercise_type->setObjectName(QStringLiteral("m_cb_exercise_type"));
    m_cb_exercise_type->setToolTip(QStringLiteral("Choose an exercise "));
    m_cb_word_list_files = new QComboBox(this);
    m_cb_word_list_files->setObjectName(QStringLiteral("m_cb_word_list_files"));
    m_cb_word_list_files->addItem(QStringLiteral("Advanced.lst"));
    form->addRow(QStringLiteral("User Name:"), m_ed_user_name);
    form->addRow(QStringLiteral("Exercise:"), m_cb_exercise_type);
    form->addRow(QStringLiteral("Word List:"), m_cb_word_list_files);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    m_btn_ok = new QPushButton(QStringLiteral("Log In"), this);
    m_btn_ok->setObjectName(QStringLiteral("m_btn_ok"));
    m_btn_ok->setDefault(true);
    m_btn_cancel = new QPushButton(QStringLiteral("Exit Program"), this);
    m_btn_cancel->setObjectName(QStringLiteral("m_btn_cancel"));
    buttons->addWidget(m_btn_ok);
    buttons->addWidget(m_btn_cancel);
    layout->addLayout(buttons);

    m_option_panel = new QWidget(this);
    auto* options = new QVBoxLayout(m_option_panel);
    m_rb_IPA = new QRadioButton(QStringLiteral("International Phonetic Alphabet (IPA)"), m_option_panel);
    m_rb_IPA->setObjectName(QStringLiteral("m_rb_IPA"));
    m_rb_IPA->setChecked(true);
    m_rb_APA = new QRadioButton(QStringLiteral("American Phonetic Alphabet (APA)"), m_option_panel);
    m_rb_APA->setObjectName(QStringLiteral("m_rb_APA"));
    m_ck_start_up = new QCheckBox(QStringLiteral("Remind me to use Sonorith when Windows starts."), m_option_panel);
    m_ck_start_up->setObjectName(QStringLiteral("m_ck_start_up"));
    m_cb_helper = new QCheckBox(QStringLiteral("Send me the online Sonorith assistant."), m_option_panel);
    m_cb_helper->setObjectName(QStringLiteral("m_cb_helper"));
    for (QWidget* w : std::initializer_list<QWidget*> { m_rb_IPA, m_rb_APA, m_ck_start_up, m_cb_helper })
        options->addWidget(w);
    m_option_panel->hide();
    layout->addWidget(m_option_panel);
    m_agb_more_options = new QPushButton(QStringLiteral("More Options"), this);
    m_agb_more_options->setObjectName(QStringLiteral("m_agb_more_options"));
    layout->addWidget(m_agb_more_options, 0, Qt::AlignLeft);

    connect(m_btn_ok, &QPushButton::clicked, this, &TFormLogin::OnClickOk);
    connect(m_btn_cancel, &QPushButton::clicked, this, &TFormLogin::m_btn_cancelClick);
    connect(m_cb_exercise_type, &QComboBox::activated, this, &TFormLogin::m_cb_exercise_typeChange);
    connect(m_agb_more_options, &QPushButton::clicked, this, &TFormLogin::m_agb_more_optionsClick);
    setFixedWidth(322);
}

TMainForm* TFormLogin::MainWindow() const
{
    return qobject_cast<TMainForm*>(parentWidget());
}

void TFormLogin::m_agb_more_optionsClick()
{
    m_option_panel->show();
}

void TFormLogin::m_cb_exercise_typeChange()
{
    TMainForm* main = MainWindow();
    const QString exercise = m_cb_exercise_type->currentText();
    if (!main || exercise.isEmpty())
        return;
    m_cb_word_list_files->clear();
    m_cb_word_list_files->addItem(QStringLiteral("Advanced.lst"));
    const std::string folder = sonorith::FindPathNoCase(
        sonorith::JoinPath(main->GetExeDirectory(), exercise.toLocal8Bit().toStdString()));
    const QDir dir(QString::fromLocal8Bit(folder.c_str()));
    m_cb_word_list_files->addItems(dir.entryList({ QStringLiteral("*.lst") }, QDir::Files, QDir::NoSort));
}

void TFormLogin::OnClickOk()
{
    m_button_pressed = true;
    TMainForm* main = MainWindow();
    if (!main)
        return;
    const std::string folder = main->GetExeDirectory();
    const std::string user = m_ed_user_name->text().trimmed().toLocal8Bit().toStdString();
    if (user.empty()) {
        m_ed_user_name->setText(QStringLiteral("user"));
        return;
    }
    // The name becomes the user's folder: it must stay one plain folder name.
    if (!sonorith::IsSafePathComponent(user, 64)) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("Please type a name without \"/\", \"\\\" or a leading \".\" (at most 64 characters)."));
        return;
    }
    const std::string userFolder = sonorith::JoinPath(folder, user);
    if (!sonorith::DirectoryExists(userFolder)) {
        if (!sonorith::AskYesNo(this, QStringLiteral("Are you a new user?")))
            return;
        if (!sonorith::CreateFolder(userFolder) || !sonorith::CreateFolder(userFolder + "/Sounds")) {
            sonorith::ShowErrorBox(this,
                QStringLiteral("Sonorith could not create the folder \"%1\". Please check that the program "
                               "folder can be written to.")
                    .arg(QString::fromLocal8Bit(userFolder.c_str())));
            return;
        }
    }
    const std::string exercise = m_cb_exercise_type->currentText().toLocal8Bit().toStdString();
    const std::string wordList = m_cb_word_list_files->currentText().toLocal8Bit().toStdString();
    if (wordList != "Advanced.lst" && !sonorith::FileExists(sonorith::FindPathNoCase(sonorith::JoinPath(folder, wordList)))
        && !sonorith::FileExists(sonorith::FindPathNoCase(sonorith::JoinPath(folder, exercise + "\\" + wordList)))) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("Please select a word list (Beginner -- 500 Words, Intermediate -- 1000 Words, Advanced "
                           "-- 4,000 Words)."));
        return;
    }

    // The learner works on a private copy of the exercise; a newer version
    // shipped with the program replaces it only after a backup.
    if (!sonorith::IsSafePathComponent(exercise, 64)) {
        sonorith::ShowErrorBox(this, QStringLiteral("Please choose an exercise."));
        return;
    }
    std::string error;
    const sonorith::ExerciseInstall install = sonorith::InstallExercise(folder, userFolder, exercise,
        [this] {
            return sonorith::AskYesNo(
                this, QStringLiteral("A new version of the exercise is detected, would you like to upgrade?"));
        },
        &error);
    const QString source = QString::fromLocal8Bit(sonorith::JoinPath(folder, exercise).c_str());
    if (install == sonorith::ExerciseInstall::SourceMissing) {
        sonorith::ShowErrorBox(this, QStringLiteral("This exercise is not installed properly in ") + source);
        return;
    }
    if (install == sonorith::ExerciseInstall::Failed) {
        sonorith::ShowErrorBox(this,
            QStringLiteral("This exercise can not be installed properly in ") + source + "\n\n"
                + QString::fromLocal8Bit(error.c_str()));
        return;
    }

    main->SetUserName(user);
    main->SetExerciseName(exercise);
    main->SetExercise(m_cb_exercise_type->currentIndex());
    main->ApplyLearnerWordList(wordList);
    sonorith::CreateFolder(userFolder + "/Sounds");
    main->m_use_apa = m_rb_APA->isChecked();
    main->SetLoadAtStartup(m_ck_start_up->isChecked());
    main->SetShowAssistant(m_cb_helper->isChecked());
    const std::vector<std::string> folders { sonorith::JoinPath(userFolder, "Sounds"),
        sonorith::JoinPath(folder, "Sounds") };
    main->m_lwb_selected_words->SetSoundsDirectories(folders);
    main->RelistFindWords();
    main->m_lwb_review_words->SetSoundsDirectories(folders);
    accept();
}

void TFormLogin::m_btn_cancelClick()
{
    m_button_pressed = true;
    if (!sonorith::AskYesNo(this, QStringLiteral("Are you sure that you want to close Sonorith?")))
        return;
    if (TMainForm* main = MainWindow())
        main->close();
    reject();
}
