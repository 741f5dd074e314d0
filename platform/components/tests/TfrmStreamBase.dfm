object frmStreamBase: TfrmStreamBase
  Left = 10
  Top = 20
  Width = 400
  Height = 300
  Caption = 'Base form'
  object grpOptions: TGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Caption = 'Options'
    object chkFirst: TCheckBox
      Left = 8
      Top = 20
      Width = 150
      Height = 17
      Caption = 'First'
      OnClick = baseClick
    end
  end
end
