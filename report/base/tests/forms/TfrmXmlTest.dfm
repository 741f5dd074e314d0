object frmXmlTest: TfrmXmlTest
  Caption = 'Xml test'
  Width = 320
  Height = 200
  object grp: TXGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 80
    Caption = 'Group'
    object chk: TXCheckBox
      Left = 8
      Top = 20
      Width = 120
      Height = 17
      Caption = 'Check'
      Checked = True
    end
  end
  object btnRun: TXBitBtn
    Left = 8
    Top = 120
    Width = 75
    Height = 25
    Action = actRun
  end
  object lbl: TXLabel
    Left = 100
    Top = 120
    Width = 60
    Height = 13
    AutoSize = False
    Caption = 'Label <&> "x"'
  end
  object holder: TXmlHolder
    Partner = btnRun
    Count = 0
    Ratio = 1.25
    Columns = <
      item
        Title = 'Code'
        Width = 40
      end>
  end
  object acts: TActionList
    object actRun: TAction
      Caption = 'Run'
      Hint = 'Runs it'
      OnExecute = actRunExecute
    end
  end
end
