// The anchor of the start-up figure: a Qt Widgets hello-world that shows one small dialog, a
// caption, a text box and a button, as the login dialog is shown, and ends once the dialog has
// been seen on two ticks of 100 ms in a row, as tolviaM under TOLVIA_TEST_AUTOCLOSE closes its
// login dialog. The two are timed as whole processes, one after the other, on one X display:
//   TOLVIA_HOME=<shop> TOLVIA_TEST_AUTOCLOSE=1 build/stage/tolviaM <launch token>
//   build-bench/bench/hello_widgets
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("로그인"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("비밀번호를 입력하세요"), &dialog));
    layout->addWidget(new QLineEdit(&dialog));
    layout->addWidget(new QPushButton(QStringLiteral("확인"), &dialog));

    QTimer timer;
    timer.setInterval(100);
    QPointer<QWidget> seen;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            seen = nullptr;
            return;
        }
        if (seen.data() != modal) {
            seen = modal;
            return;
        }
        modal->close();
    });
    timer.start();
    dialog.exec();
    return 0;
}
