object PrintV3Form: TPrintV3Form
  Left = 0
  Top = 0
  ClientWidth = 335
  ClientHeight = 215
  Caption = 'PrintV3Form'
  BorderStyle = bsToolWindow
  Position = poScreenCenter
  EnableSecurity = True
  Group = 'Default'
  EnterKeyToTabKey = True
  OldCreateOrder = False
  OnShow = FormShow
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 49
    Height = 215
    Caption = ''
  end
  object PrinterLab: TXLabel
    Left = 58
    Top = 12
    Width = 60
    Height = 16
    Caption = 'Stampante:'
  end
  object PrinterList: TXComboBox
    Left = 122
    Top = 8
    Width = 205
    Height = 24
    Style = csDropDownList
    OnChange = PrinterListChange
  end
  object SelGB: TXGroupBox
    Left = 58
    Top = 42
    Width = 269
    Height = 64
    Caption = 'Selezione'
    object SelRowsRB: TXRadioButton
      Left = 10
      Top = 18
      Width = 250
      Height = 18
      Caption = 'SelRowsRB'
      Checked = True
    end
    object AllRowsRB: TXRadioButton
      Left = 10
      Top = 40
      Width = 250
      Height = 18
      Caption = 'AllRowsRB'
    end
  end
  object OptGB: TXGroupBox
    Left = 58
    Top = 112
    Width = 269
    Height = 52
    Caption = 'Opzioni'
    object SplitCB: TXCheckBox
      Left = 10
      Top = 22
      Width = 250
      Height = 18
      Caption = 'Interruzione di pagina'
    end
  end
  object SetupBtn: TXBitBtn
    Left = 58
    Top = 178
    Width = 64
    Height = 28
    Caption = 'Setup'
    OnClick = SetupBtnClick
  end
  object PrintBtn: TXBitBtn
    Left = 126
    Top = 178
    Width = 64
    Height = 28
    Caption = 'Stampa'
    OnClick = PrintBtnClick
  end
  object PreviewBtn: TXBitBtn
    Left = 194
    Top = 178
    Width = 64
    Height = 28
    Caption = 'Anteprima'
    OnClick = PreviewBtnClick
  end
  object CancBtn: TXBitBtn
    Left = 262
    Top = 178
    Width = 64
    Height = 28
    Caption = 'Annulla'
    Cancel = True
    ModalResult = 2
  end
end
