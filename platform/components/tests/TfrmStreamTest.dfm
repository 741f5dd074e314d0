inherited frmStreamTest: TfrmStreamTest
  Caption = 'It''s the test form'
  ActiveControl = edtName
  OnCreate = formCreated
  inherited grpOptions: TGroupBox
    Caption = 'More options'
    inherited chkFirst: TCheckBox
      Checked = True
    end
    object chkSecond: TCheckBox
      Left = 8
      Top = 40
      Caption = 'Second'#9'tab'
      Tag = 7
    end
  end
  object btnOk: TButton
    Left = 300
    Top = 250
    Caption = '&OK'
    ModalResult = 1
    OnClick = btnOkClick
  end
  object btnRun: TBitBtn
    Left = 200
    Top = 250
    Action = actRun
  end
  object edtName: TEdit
    Text = 'nobody'
    MaxLength = 20
  end
  object cboKind: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'alpha'
      'beta'
      'gamma')
    ItemIndex = 1
  end
  object pages: TPageControl
    ActivePage = tabTwo
    object tabOne: TTabSheet
      Caption = 'One'
    end
    object tabTwo: TTabSheet
      Caption = 'Two'
    end
  end
  object holder: TDataHolder
    Data = {
      00FF10
      7F}
    Ratio = 2.5
    Partner = btnOk
    Columns = <
      item
        Title = 'Code'
        Width = 40
      end
      item
        Title = 'Name' +
          ' and more'
        Width = 120
      end>
  end
  object actions: TActionList
    object actRun: TAction
      Caption = 'Run'
      Hint = 'Run it'
      ShortCut = 16466
      OnExecute = actRunExecute
    end
  end
  object mnuMain: TMainMenu
    object mnuFile: TMenuItem
      Caption = '&File'
      object mnuRun: TMenuItem
        Action = actRun
      end
      object mnuSep: TMenuItem
        Caption = '-'
      end
    end
  end
end
