object XLocateDlg: TXLocateDlg
  Left = 300
  Top = 200
  Width = 420
  Height = 260
  Caption = 'RicercaCaption'
  BorderStyle = bsDialog
  Position = poScreenCenter
  KeyPreview = True
  ActiveControl = SearchValue
  OnCreate = FormCreate
  object FieldValueGroup: TXGroupBox
    Left = 8
    Top = 8
    Width = 400
    Height = 48
    Caption = 'Field &Value'
    object SearchValue: TXEdit
      Left = 8
      Top = 18
      Width = 384
      Height = 21
      Hint = 'Enter field'#39's search value'
      OnChange = SearchValueChange
      OnExit = SearchValueExit
    end
  end
  object SearchTypeGroup: TXGroupBox
    Left = 8
    Top = 60
    Width = 196
    Height = 100
    Caption = '&Search Type'
    object CaseSensitiveCheckBox: TXCheckBox
      Left = 8
      Top = 18
      Width = 180
      Height = 17
      Caption = '&Case-sensitive'
      Hint = 'Searching is case-sensitive'
      OnClick = OptionsClick
    end
    object ExactMatchBtn: TXRadioButton
      Left = 8
      Top = 38
      Width = 180
      Height = 17
      Caption = '&Exact Match'
      Hint = 'Match occurs only if there is an exact match'
      OnClick = OptionsClick
    end
    object PartialMatchStartBtn: TXRadioButton
      Left = 8
      Top = 58
      Width = 180
      Height = 17
      Caption = '&Partial Match at Beginning'
      Checked = True
      Hint = 'Match occurs if the start of the field'#39's value matches'
      OnClick = OptionsClick
    end
    object PartialMatchAnyBtn: TXRadioButton
      Left = 8
      Top = 78
      Width = 180
      Height = 17
      Caption = 'Partial Match &Anywhere'
      Hint = 'Match occurs if any part of the field matches'
      OnClick = OptionsClick
    end
  end
  object OriginGrp: TXGroupBox
    Left = 212
    Top = 60
    Width = 196
    Height = 100
    Caption = '&Origin'
    object FromCursorBtn: TXRadioButton
      Left = 8
      Top = 18
      Width = 180
      Height = 17
      Caption = 'F&rom Cursor'
      OnClick = OptionsClick
    end
    object EntireScopeBtn: TXRadioButton
      Left = 8
      Top = 38
      Width = 180
      Height = 17
      Caption = 'E&ntire Scope'
      Checked = True
      OnClick = OptionsClick
    end
    object PreserveChk: TXCheckBox
      Left = 8
      Top = 58
      Width = 180
      Height = 17
      Caption = 'Preserve value'
      OnClick = OptionsClick
    end
    object CloseOnMatchChk: TXCheckBox
      Left = 8
      Top = 78
      Width = 180
      Height = 17
      Caption = 'Close on match'
      OnClick = OptionsClick
    end
  end
  object FieldsGroup: TXGroupBox
    Left = 8
    Top = 164
    Width = 400
    Height = 48
    Caption = '&Fields'
    object FieldNameComboBox: TXComboBox
      Left = 8
      Top = 18
      Width = 384
      Height = 21
      Style = csDropDownList
      Hint = 'Select the field to search on'
      OnChange = FieldNameComboBoxChange
    end
  end
  object FindBtn: TXBitBtn
    Left = 168
    Top = 220
    Width = 75
    Height = 25
    Action = SearchAction
    Default = True
  end
  object OKBtn: TXBitBtn
    Left = 250
    Top = 220
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
  end
  object CancelBtn: TXBitBtn
    Left = 332
    Top = 220
    Width = 75
    Height = 25
    Action = CancelAction
  end
  object ActionList: TActionList
    object SearchAction: TAction
      Caption = '&Find'
      OnExecute = SearchActionExecute
    end
    object CancelAction: TAction
      Caption = 'Cancel'
      OnExecute = CancelActionExecute
    end
  end
end
