object AccessTestForm: TAccessTestForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'AccessTestForm'
  Group = 'Tests'
  OldCreateOrder = False
  object lblName: TXLabel
    Left = 8
    Top = 8
    Width = 80
    Height = 16
    Caption = 'Name'
  end
  object edtFirst: TXEdit
    Left = 96
    Top = 8
    Width = 120
    Height = 24
  end
  object edtSecond: TXEdit
    Left = 96
    Top = 40
    Width = 120
    Height = 24
    Text = 'replace-me'
  end
  object grpOptions: TXGroupBox
    Left = 8
    Top = 72
    Width = 200
    Height = 60
    Caption = 'Options'
    object chkOne: TXCheckBox
      Left = 8
      Top = 20
      Width = 150
      Height = 18
      Caption = 'One'
    end
  end
  object rgKind: TRadioGroup
    Left = 8
    Top = 140
    Width = 200
    Height = 40
    Caption = 'Kind'
  end
end
