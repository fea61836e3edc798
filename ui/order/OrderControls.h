#pragma once

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zentrova::ui {

class OptionButton;
class PictureBox;
class TextBox;

// The 46 controls of the order window by their names, the window's vocabulary: the layout
// builds them, the handlers use them. Every control also carries its name as objectName; the
// members of the option-button array Option4 are named "Option4(0)" to "Option4(3)".
struct OrderControls {
    // Directly on the window.
    PictureBox* Label3D1 = nullptr;
    TextBox* CardName = nullptr;
    TextBox* CardNum = nullptr;
    TextBox* CardExp = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    // In the panel Label3D1.
    TextBox* Company = nullptr;
    TextBox* FirstName = nullptr;
    TextBox* LastName = nullptr;
    TextBox* CompuserveMem = nullptr;
    TextBox* Address = nullptr;
    TextBox* City = nullptr;
    TextBox* State = nullptr;
    TextBox* Zip = nullptr;
    TextBox* DayPhone = nullptr;
    TextBox* FaxPhone = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    TextBox* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBox* Picture3 = nullptr;
    TextBox* Original = nullptr;
    TextBox* Comments1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture1 = nullptr;
    QPushButton* PrintReorder = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* Label10 = nullptr;
    // In the frames.
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    OptionButton* Option3 = nullptr;
    std::array<OptionButton*, 4> Option4{};
};

}  // namespace zentrova::ui
